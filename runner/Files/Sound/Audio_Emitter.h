// Positional sound: emitters (points with velocity, falloff, gain, pitch and a listener mask that
// voices play on), the single listener with the master gain, the global listener mask and the
// falloff model. The mixer computes the attenuation from the source properties set here.
//
// Main thread only.
#pragma once

#include "Files/Sound/Audio_Records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

struct AudioListener
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    float at[3] = {0.0f, 0.0f, -1.0f};
    float up[3] = {0.0f, 0.0f, 1.0f};
    float gain = 1.0f;

    // Writes position, velocity and orientation to the layer.
    void Apply() const;
};

// The listener, null before Audio_Init makes it.
AudioListener* Audio_Listener();
void Audio_CreateListener();

int32_t Audio_CreateEmitter();
void Audio_FreeEmitter(int32_t id);
bool Audio_EmitterExists(int32_t id);
void Audio_SetEmitterPosition(int32_t id, float x, float y, float z);
void Audio_SetEmitterVelocity(int32_t id, float vx, float vy, float vz);
void Audio_SetEmitterGain(int32_t id, float gain);
void Audio_SetEmitterPitch(int32_t id, float pitch);
void Audio_SetEmitterFalloff(int32_t id, float reference, float maximum, float factor);
void Audio_EmitterSetListenerMask(int32_t id, int32_t mask);
float Audio_EmitterGetGain(int32_t id);
float Audio_EmitterGetPitch(int32_t id);
void Audio_EmitterGetPosition(int32_t id, float out[3]);
void Audio_EmitterGetVelocity(int32_t id, float out[3]);
int32_t Audio_EmitterGetListenerMask(int32_t id);
int32_t Audio_CountEmitters();
// The emitter step of the audio tick.
void Audio_TickEmitters();

void Audio_ListenerPosition(int32_t index, float x, float y, float z);
void Audio_ListenerVelocity(int32_t index, float vx, float vy, float vz);
void Audio_ListenerOrientation(int32_t index, float atX, float atY, float atZ, float upX, float upY,
                               float upZ);
void Audio_SetMasterGain(int32_t index, float gain);
float Audio_GetMasterGain(int32_t index);
int32_t Audio_GetListenerData(int32_t index);
int32_t Audio_GetListenerInfo(int32_t index);
int32_t Audio_SoundGetListenerMask(int32_t voiceId);
void Audio_SoundSetListenerMask(int32_t voiceId, int32_t mask);

// The falloff model number (0 to 6 map to the layer's distance models).
void Audio_SetFalloffModel(int32_t model);

// Resets emitters, listener, mask and model (the end of a run).
void Audio_FreeEmitters();

}  // namespace runner
