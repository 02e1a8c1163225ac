// The sequences that sprites carry, as the animation of instances uses them: a sprite with its
// own sequence moves the instance's play head instead of its image index, shows the frame of
// the sequence's sprite-frames track at the head, and queues the sequence's broadcast messages
// for the instance's layer element. The frame step's services point at these.
//
// Thread: main thread.
#pragma once

#include "Files/Sprite/SpriteAnimation.h"

#include <cstdint>

namespace runner
{

class CInstance;
class CSequence;
struct CLayerSpriteElement;

// Adds what the animation needs of a sprite's own sequence to out; nothing for none.
void SpriteSequence_Describe(const CSequence* sequence, SpriteAnimation* out);
// The play head at which a sprite-frames track shows frame (wrapped into its key count): the
// key's position plus the fraction of its length.
float SpriteSequence_HeadOfFrame(const CSequence* sequence, float frame);
// The same by sprite index, as the frame step asks: the frame shown at a head, the head of a
// frame, a head advanced by the loop mode (finished: the sequence ended), and the messages an
// instance's head crossed, queued for its layer element.
float SpriteSequence_FrameAt(int32_t sprite, float head);
float SpriteSequence_HeadOfSpriteFrame(int32_t sprite, float frame);
float SpriteSequence_AdvanceHead(int32_t sprite, float head, float direction, bool* finished);
void SpriteSequence_QueueInstanceMessages(CInstance* instance, float from, float to);
// One step of a layer's sprite element whose sprite carries a sequence: the element's play head
// moves at the sprite's speed and wraps by the sequence's loop mode, the element shows the
// image of the frames track's key at the head (-1, nothing, outside the keys), and the
// messages the head crossed are queued with the element's id. False (nothing done) when the
// sprite has no sequence.
bool SpriteSequence_AdvanceElement(CLayerSpriteElement* element, double fps);

// Points the sprites' sequence entries (SpriteSequenceHooks.h) at the sequence reader (start-up).
void Sequence_FillSpriteServices();

}  // namespace runner
