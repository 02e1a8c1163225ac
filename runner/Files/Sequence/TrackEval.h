// Track evaluation: the walk over a sequence's track tree at a play-head position.
//
// The walk keeps a tree of evaluation nodes that mirrors the tracks (one node per evaluated
// track, taken by position in its parent's slot chain), fills each node from the track's
// parameter children, builds its local matrix and composes the world matrix on the way down,
// and drives what the tracks stand for: the game instances of instance tracks, the sounds of
// audio tracks and the nested sequences of sequence tracks (each on its own local time line).
// The room renderer draws the sequence from the node tree.
//
// The walk keeps its place in the nesting on the evaluation stack (SequenceEvalStack, Sequence.h).
//
// A sequence that contains itself through sequence tracks is not entered again while it is on
// the stack, so a self-nesting sequence ends instead of recursing without end.
//
// Thread: main thread.
#pragma once

#include "Files/Code/ClassPrototype.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Sequence/Sequence.h"

#include <cstdint>

namespace runner
{

class CSequenceInstance;
struct CLayerSequenceElement;

class TrackEvalNode : public CSequenceBaseClass
{
public:
    // Class "SequenceEvalNode".
    TrackEvalNode();

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;

    CSequenceBaseTrack* track = nullptr;
    Matrix matrix = {};
    float lastHead = -1.0f;
    uint8_t overrideFlags = 0;  // 1 x origin, 2 y origin (script); 4 image speed, 8 image index
    uint32_t creationMask = 0;
    uint32_t paramBits = 0;
    float posx = 0.0f;
    float posy = 0.0f;
    float rotation = 0.0f;
    float scalex = 1.0f;
    float scaley = 1.0f;
    float colourMultiply[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // R, G, B, A
    float colourAdd[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float xorigin = 0.0f;
    float yorigin = 0.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    float falloff = 0.0f;
    float imageindex = 0.0f;
    float imagespeed = 1.0f;
    float framePosition = 0.0f;
    // Per kind: graphic tracks the sprite, audio tracks the emitter and the playing voice,
    // instance tracks the instance, sequence tracks the nested sequence, text tracks metrics.
    int32_t spriteIndex = -1;
    int32_t emitterIndex = -1;
    int32_t soundIndex = -1;
    int32_t instanceID = -4;
    CSequence* sequence = nullptr;
    int32_t sequenceID = -1;
    float frameSizeX = 0.0f;
    float frameSizeY = 0.0f;
    float characterSpacing = 0.0f;
    float lineSpacing = 0.0f;
    float paragraphSpacing = 0.0f;
    TrackEvalNode* next = nullptr;
    TrackEvalNode* parent = nullptr;
    TrackEvalNode* firstChild = nullptr;
};

// The accessor rows of the SequenceEvalNode class (InstanceProperties.cpp).
std::span<const ClassPropertyRow> TrackEvalNodePropertyRows();

constexpr uint8_t kNodeOriginXByScript = 1;
constexpr uint8_t kNodeOriginYByScript = 2;
constexpr uint8_t kNodeImageSpeedByTrack = 4;
constexpr uint8_t kNodeImageIndexByTrack = 8;

// node.matrix := node.matrix x T(-xorigin, -yorigin) x S(scalex, scaley) x Rz(rotation) x
// T(posx, posy); the first factor is left out when both origins are 0.
void TrackEvalNode_BuildLocalMatrix(TrackEvalNode* node, float posx, float posy, float scalex,
                                    float scaley, float rotation, float xorigin, float yorigin);

// Fills the node from the track's parameter children at position (length: the sequence's);
// mask: the parameter bits whose creation tracks may still apply.
void SequenceTrack_ApplyParameters(CSequenceBaseTrack* track, float position, float length,
                                   TrackEvalNode* node, uint32_t mask);

// The walk over a track list; *slot is the first node of the level (made when empty), owner
// the sequence instance at top level or the enclosing node. The world matrix is restored.
void Sequence_EvaluateTracks(CLayerSequenceElement* element, CSequence* sequence,
                             CSequenceInstance* instance, TrackEvalNode** slot,
                             CSequenceBaseClass* owner, Matrix& world,
                             CSequenceBaseTrack* parentTrack, CSequenceBaseTrack* first, float head,
                             float previousHead, float direction, bool force);

// The distinct object indices that the instance tracks of the sequence use, in order of first
// appearance.
std::vector<int32_t> Sequence_GetObjects(CSequence* sequence);

// The keyframe ranges of the track crossed between two heads at the sequence's speed times
// rateFactor.
bool Track_FindKeysCrossedAtSpeed(float head, float previousHead, float direction, float rateFactor,
                                  CSequenceBaseTrack* track, CSequence* sequence, int32_t first[2],
                                  int32_t last[2]);

// The fractional image index at a position of a sprite-frames track; -1 when no key covers it.
float SpriteFramesTrack_GetFrameAt(CSequenceBaseTrack* track, float position);

// How many frames of a sprite's own sequence pass per frame of the sequence showing the
// sprite: the sprite sequence's speed over the outer one's, times the game's frames per second
// when the sprite sequence counts per game frame; 1 when the outer sequence has no speed.
float Sequence_SpriteFrameRate(const CSequence* embedded, const CSequence* outer);

// Applies a nested sequence's loop mode to a local position; the direction is set by a
// ping-pong reflection when one is given.
float Sequence_ApplyLoopMode(const CSequence* sequence, float local, float* direction);

}  // namespace runner
