// CSkeletonInstance: creation, copying, the animation controls, the frame-rate rule, posing and
// the delivery of animation events.
#include "Files/Animation/SkeletonInstance.h"

#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/GameFormat.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Sprite/SpriteRoomHooks.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace runner
{

namespace
{

// Told of every event key passed while the state is applied; delivers it to the drawing
// instance, if any.
void SkeletonEventListener(spAnimationState*, spEventType type, spTrackEntry* entry, spEvent* event)
{
    // The state reports track changes such as start, end and complete through this listener too.
    // They carry no event and are dropped here.
    if (type != SP_ANIMATION_EVENT || event == nullptr || event->data == nullptr)
    {
        return;
    }
    // Event keys passed while no instance is being drawn are dropped, because there is nobody to
    // run the event for.
    CInstance* instance = Graphics_GetCurrentDrawingInstance();
    if (instance == nullptr)
    {
        return;
    }
    const spEventData* data = event->data;
    // The key's own text comes first, then the default text of the event's data, then "". The
    // "string" entry is therefore present for events without text too.
    const char* text = event->hasString ? event->stringValue.c_str()
                                        : (data->hasString ? data->stringValue.c_str() : "");
    const DSMapPair pairs[] = {
        {"name", 0.0, data->name.c_str()},
        {"track", entry != nullptr ? static_cast<double>(entry->trackIndex) : 0.0, nullptr},
        {"integer", static_cast<double>(event->intValue), nullptr},
        {"float", static_cast<double>(event->floatValue), nullptr},
        {"string", 0.0, text},
    };
    // The map lives just for the event call below. Its id is published in g_eventDataMapId for the
    // event's code, then the map is destroyed and the id goes back to -1, so a script must not
    // keep the id for later.
    g_eventDataMapId = DS_MapCreateFromPairs(pairs);
    PerformInstanceEvent(instance, instance, kEventOther, kOtherAnimationEvent);
    if (g_eventDataMapId >= 0)
    {
        // The guard covers the destruction alone; the event's code above runs before it is taken.
        DsMutexGuard lock;
        DS_DestroyMapHandle(g_eventDataMapId);
    }
    g_eventDataMapId = -1;
}

// -1 for negative values, else 1.
float Sign(float v)
{
    return v < 0.0f ? -1.0f : 1.0f;
}

// Both arguments are passed on even when the format uses just the first. Null becomes "" so that a
// %s never receives a null pointer.
void Warn(const char* format, const char* a, const char* b = nullptr)
{
    GetDebugConsole().Output(format, a != nullptr ? a : "", b != nullptr ? b : "");
}

}  // namespace

// Callers that pass null get the game speed in new-format games, whatever the playback speed of
// the sprite is. The frame getters below do this, while GetAnimationFrames and Pose pass a sprite.
float Skeleton_FrameRate(const CSprite* sprite)
{
    if (!g_version2)
    {
        // Without the room hook the rate falls back to 30, so an animation of 2 seconds counts 60
        // frames.
        return SERVICE_FILLED(g_spriteRoomHooks, roomSpeed) ? g_spriteRoomHooks.roomSpeed() : 30.0f;
    }
    if (sprite != nullptr && sprite->playbackSpeedType != 1)
    {
        return sprite->playbackSpeed;
    }
    return static_cast<float>(g_gameClock.GetFPS());
}

// The caller owns the new record. A skeleton sprite whose data is absent still gets a record, but
// an empty one.
CSkeletonInstance* Skeleton_CreateInstance(int32_t sprite)
{
    const CSprite* s = Sprite_Get(sprite);
    if (s == nullptr || s->kind != kSpriteKindSkeleton)
    {
        return nullptr;
    }
    return new CSkeletonInstance(s->skeleton.get());
}

// Without data the pointers stay null. Pose then returns at once and the animation getters give 0
// or "", so an empty record can be used like a filled one.
CSkeletonInstance::CSkeletonInstance(const CSkeletonSprite* sprite)
{
    if (sprite != nullptr && sprite->GetSkeletonData() != nullptr)
    {
        Init(sprite->GetSkeletonData());
    }
}

CSkeletonInstance::~CSkeletonInstance()
{
    Dispose();
}

void CSkeletonInstance::Dispose()
{
    // The state goes before its mix data, since spAnimationState_create was given that data and
    // the state refers to it.
    if (state_ != nullptr)
    {
        spAnimationState_dispose(state_);
        spAnimationStateData_dispose(stateData_);
    }
    else
    {
        spAnimationStateData_dispose(stateData_);
    }
    state_ = nullptr;
    stateData_ = nullptr;
    spSkeletonBounds_dispose(bounds_);
    spSkeleton_dispose(skeleton_);
    bounds_ = nullptr;
    skeleton_ = nullptr;
    // The one-page atlases of created attachments borrow their textures: disposed outside a
    // sprite's disposal, their textures stay.
    for (spAttachment* attachment : createdAttachments_)
    {
        spAttachment_dispose(attachment);
    }
    for (spAtlas* atlas : createdAtlases_)
    {
        spAtlas_dispose(atlas);
    }
    createdAttachments_.clear();
    createdAtlases_.clear();
    currentAnimation_ = nullptr;
    // The data is only forgotten, not disposed: it belongs to the sprite and is shared by all its
    // records, so it must outlive them.
    data_ = nullptr;
}

void CSkeletonInstance::Init(spSkeletonData* data)
{
    // Lets a used record be initialised again: the old skeleton, state and created attachments are
    // released first, and pointers taken from them are no longer valid.
    Dispose();
    data_ = data;
    skeleton_ = spSkeleton_create(data);
    if (skeleton_ == nullptr)
    {
        return;
    }
    // The root bone's setup scale is kept because Pose overwrites the root's scale and multiplies
    // each requested scale by this one. Index 0 needs no check: the reader refuses a skeleton
    // without bones.
    baseScaleX_ = skeleton_->bones[0]->data->scaleX;
    baseScaleY_ = skeleton_->bones[0]->data->scaleY;
    stateData_ = spAnimationStateData_create(data);
    state_ = stateData_ != nullptr ? spAnimationState_create(stateData_) : nullptr;
    if (state_ == nullptr)
    {
        return;
    }
    state_->rendererObject = this;
    // Set before the first animation starts, so that the state never runs without its listener.
    state_->listener = SkeletonEventListener;
    if (!data->animations.empty())
    {
        // Null picks the data's first animation.
        SetAnimation(nullptr);
    }
    const spSkin* defaultSkin = data->defaultSkin;
    // Setting a skin resets the slots to their setup pose, so this is skipped when the skeleton
    // already has a skin of that name.
    if (defaultSkin != nullptr && !defaultSkin->name.empty() &&
        (skeleton_->skin == nullptr || skeleton_->skin->name != defaultSkin->name))
    {
        spSkeleton_setSkinByName(skeleton_, defaultSkin->name.c_str());
        spSkeleton_setSlotsToSetupPose(skeleton_);
    }
    bounds_ = spSkeletonBounds_create();
}

void CSkeletonInstance::CopyFrom(const CSkeletonInstance& other)
{
    // The other record must not be this one, because Init disposes what this record holds before
    // anything is copied. Both records then share the same skeleton data.
    Init(other.data_);
    if (skeleton_ == nullptr || state_ == nullptr)
    {
        return;
    }
    // Just track 0 is taken over; animations on higher tracks are not started here.
    if (const spTrackEntry* entry = spAnimationState_getCurrent(other.state_, 0))
    {
        SetAnimation(entry->animation->name.c_str());
    }
    // A skeleton without a skin counts as showing the data's default skin.
    const char* skin =
        other.skeleton_ != nullptr && other.skeleton_->skin != nullptr
            ? other.skeleton_->skin->name.c_str()
            : (data_->defaultSkin != nullptr ? data_->defaultSkin->name.c_str() : nullptr);
    if (skin != nullptr && (skeleton_->skin == nullptr || skeleton_->skin->name != skin))
    {
        // The skin comes before the attachments, since the slot reset would undo the attachments
        // set below.
        spSkeleton_setSkinByName(skeleton_, skin);
        spSkeleton_setSlotsToSetupPose(skeleton_);
    }
    // Created attachments are made again; then slots showing an attachment in the other
    // skeleton show the same-named one here: a created one from the created ones (a skin may
    // hold another attachment of that name), any other from the skins first.
    CopyCreatedAttachments(other);
    for (const spSlot* otherSlot : other.skeleton_->slots)
    {
        if (otherSlot->attachment != nullptr)
        {
            const bool created =
                std::find(other.createdAttachments_.begin(), other.createdAttachments_.end(),
                          otherSlot->attachment) != other.createdAttachments_.end();
            SetAttachment(otherSlot->data->name.c_str(), otherSlot->attachment->name.c_str(),
                          created);
        }
    }
    stateData_->mixes = other.stateData_->mixes;
    stateData_->defaultMix = other.stateData_->defaultMix;
    drawCollision = other.drawCollision;
    lastFrame_ = other.lastFrame_;
    skeleton_->x = other.skeleton_->x;
    skeleton_->y = other.skeleton_->y;
    skeleton_->scaleX = other.skeleton_->scaleX;
    skeleton_->scaleY = other.skeleton_->scaleY;
    skeleton_->bones[0]->scaleX = other.skeleton_->bones[0]->scaleX;
    skeleton_->bones[0]->scaleY = other.skeleton_->bones[0]->scaleY;
    skeleton_->bones[0]->rotation = other.skeleton_->bones[0]->rotation;
    direction_ = 0;
    dirty_ = false;
}

bool CSkeletonInstance::SetAnimation(const char* name)
{
    // The data and the state are both needed: the name is looked up in the first and played by the
    // second.
    if (data_ == nullptr || state_ == nullptr)
    {
        return false;
    }
    spAnimation* animation = name != nullptr
                                 ? spSkeletonData_findAnimation(data_, name)
                                 : (data_->animations.empty() ? nullptr : data_->animations[0]);
    if (animation == nullptr)
    {
        return false;
    }
    // The last argument makes the animation loop. Track 0 is the one that Pose advances by image
    // frames, so currentAnimation_ follows it.
    const spTrackEntry* entry = spAnimationState_setAnimation(state_, 0, animation, 1);
    currentAnimation_ = animation;
    // Without a mix the new animation starts at once, so the step counting in Pose starts again
    // from frame 0. With a mix lastFrame_ stays, and the next Pose advances from the frame last
    // shown.
    if (entry->mixDuration == 0.0f)
    {
        lastFrame_ = 0.0f;
        return false;
    }
    return true;
}

bool CSkeletonInstance::SetAnimationExt(const char* name, int32_t track)
{
    if (data_ == nullptr || state_ == nullptr || track < 0)
    {
        return false;
    }
    // Track 0 alone sets currentAnimation_ and lastFrame_. The answer for a higher track is false
    // on success as well as on failure, and there a null name does not mean the first animation.
    if (track == 0)
    {
        return SetAnimation(name);
    }
    spAnimation* animation = name != nullptr ? spSkeletonData_findAnimation(data_, name) : nullptr;
    if (animation == nullptr)
    {
        return false;
    }
    spAnimationState_setAnimation(state_, track, animation, 1);
    return false;
}

const char* CSkeletonInstance::GetAnimationName(int32_t track) const
{
    const spTrackEntry* entry =
        state_ != nullptr ? spAnimationState_getCurrent(state_, track) : nullptr;
    // The text belongs to the shared skeleton data and stays valid only as long as that data does.
    return entry != nullptr ? entry->animation->name.c_str() : "";
}

void CSkeletonInstance::SetMix(const char* from, const char* to, float duration)
{
    if (stateData_ != nullptr)
    {
        spAnimationStateData_setMixByName(stateData_, from, to, duration);
    }
}

void CSkeletonInstance::ClearTrack(int32_t track)
{
    // The track number comes from outside, so it is checked against the track list before use.
    if (state_ != nullptr && track >= 0 && static_cast<size_t>(track) < state_->tracks.size())
    {
        spAnimationState_clearTrack(state_, track);
    }
}

float CSkeletonInstance::GetAnimationDuration(const char* name) const
{
    const spAnimation* animation =
        data_ != nullptr ? spSkeletonData_findAnimation(data_, name) : nullptr;
    if (animation == nullptr)
    {
        Warn("WARNING: Could not find animation \"%s\"\n", name);
        return 0.0f;
    }
    return animation->duration;
}

int32_t CSkeletonInstance::GetAnimationFrameCount(const char* name) const
{
    const spAnimation* animation =
        data_ != nullptr ? spSkeletonData_findAnimation(data_, name) : nullptr;
    if (animation == nullptr)
    {
        Warn("WARNING: Could not find animation \"%s\"\n", name);
        return 0;
    }
    // The rate loses its fraction first, then the product is rounded to the nearest frame: at rate
    // 30, 1.25 seconds give 37.5 + 0.5 = 38 frames.
    const int32_t rate = static_cast<int32_t>(Skeleton_FrameRate(nullptr));
    return static_cast<int32_t>(static_cast<float>(rate) * animation->duration + 0.5f);
}

float CSkeletonInstance::GetFrame(int32_t track) const
{
    const spTrackEntry* entry =
        state_ != nullptr ? spAnimationState_getCurrent(state_, track) : nullptr;
    const int32_t rate = static_cast<int32_t>(Skeleton_FrameRate(nullptr));
    if (entry == nullptr || rate <= 0)
    {
        return 0.0f;
    }
    // trackTime is wrapped into one loop, since it can run past the duration: 2.5 seconds at rate
    // 30 in a 2 second animation wrap 75 into a length of 60.
    return WrapFloat(entry->trackTime * static_cast<float>(rate),
                     static_cast<float>(rate) * entry->animation->duration);
}

void CSkeletonInstance::SetFrame(int32_t track, float frame)
{
    spTrackEntry* entry = state_ != nullptr ? spAnimationState_getCurrent(state_, track) : nullptr;
    const int32_t rate = static_cast<int32_t>(Skeleton_FrameRate(nullptr));
    // A zero rate would be divided by below.
    if (entry == nullptr || rate <= 0)
    {
        return;
    }
    const float r = static_cast<float>(rate);
    entry->trackTime = WrapFloat(frame, r * entry->animation->duration) / r;
    // The next Pose may come with the same image frame and placement. Without the mark it would
    // count as unchanged and the new track time would not reach the bones.
    dirty_ = true;
}

bool CSkeletonInstance::GetEventFrames(const char* animationName, const char* eventName,
                                       std::vector<float>* frames) const
{
    const spAnimation* animation =
        data_ != nullptr ? spSkeletonData_findAnimation(data_, animationName) : nullptr;
    if (animation == nullptr)
    {
        Warn("WARNING: Could not find animation \"%s\"\n", animationName);
        return false;
    }
    if (animation->timelines.empty())
    {
        Warn("WARNING: Animation \"%s\" has no timelines\n", animationName);
        return false;
    }
    const spTimeline* timeline = spAnimation_findEventTimeline(animation);
    if (timeline == nullptr)
    {
        Warn("WARNING: Could not find any events in animation \"%s\"\n", animationName);
        return false;
    }
    // The rate keeps its fraction here, unlike in GetFrame. The list is cleared only from this
    // point on, so the failures above leave the caller's list as it was.
    const float rate = Skeleton_FrameRate(nullptr);
    frames->clear();
    for (size_t i = 0; i < timeline->events.size(); ++i)
    {
        // A null event name matches no key and ends in the warning below.
        if (eventName != nullptr && timeline->events[i]->data->name == eventName)
        {
            frames->push_back(rate * timeline->times[i]);
        }
    }
    if (frames->empty())
    {
        Warn("WARNING: Could not find event with name \"%s\" in animation \"%s\"\n", eventName,
             animationName);
        return false;
    }
    return true;
}

float CSkeletonInstance::GetAnimationFrames(const CSprite* sprite, int32_t track) const
{
    const spTrackEntry* entry =
        state_ != nullptr ? spAnimationState_getCurrent(state_, track) : nullptr;
    if (entry == nullptr)
    {
        return 0.0f;
    }
    // The length of one loop in frames, with its fraction: 1.25 seconds at rate 30 give 37.5. Pose
    // wraps image frames at this length.
    return Skeleton_FrameRate(sprite) * entry->animation->duration;
}

void CSkeletonInstance::Pose(float frame, float x, float y, float xscale, float yscale, float angle,
                             CInstance* instance, const CSprite* sprite)
{
    if (skeleton_ == nullptr)
    {
        return;
    }
    // The sign and size of a scale are stored apart: xscale -2 with a base of 1.5 gives -3, kept
    // as -1 on the skeleton and 3 on the root bone. The comparison below tests both parts.
    const float sx = xscale * baseScaleX_;
    const float sy = yscale * baseScaleY_;
    spBone* root = skeleton_->bones[0];
    const bool changed = dirty_ || frame != lastFrame_ || x != skeleton_->x || y != skeleton_->y ||
                         std::fabs(sx) != root->scaleX || std::fabs(sy) != root->scaleY ||
                         Sign(sx) != skeleton_->scaleX || Sign(sy) != skeleton_->scaleY ||
                         angle != root->rotation;
    if (changed && state_ != nullptr)
    {
        if (sprite == nullptr && instance != nullptr)
        {
            sprite = Sprite_Get(instance->spriteIndex);
        }
        const float length = GetAnimationFrames(sprite, 0);
        if (length > 0.0f)
        {
            // Both frames are wrapped into one loop, so an image index that keeps growing and one
            // that restarts give the same step.
            float n = WrapFloat(frame, length);
            float o = WrapFloat(lastFrame_, length);
            if (dirty_ || n != o)
            {
                // A step shorter than half a loop shows which way playback runs: 1 forward, -1
                // backward. A longer jump is taken for a loop end or a seek and leaves the
                // direction at 0.
                const bool near = std::fabs(n - o) < length / 2.0f;
                const int32_t next = near && o < n ? 1 : (near && o > n ? -1 : 0);
                // The direction of the previous step decides how a jump crosses the loop end. With
                // length 60, forward from 58 to 2 makes n 62, a step of 4; backward from 1 to 59
                // makes o 61, a step of -2.
                if (direction_ < 0 && o < n)
                {
                    o += length;
                }
                else if (direction_ > 0 && o > n)
                {
                    n += length;
                }
                direction_ = next;
                // Covers a loop end with no known direction: from 59.5 to 0 in a length of 60, n
                // becomes 60 and the step 0.5. It also turns a forward step of up to one frame
                // after backward playback into a small forward step again.
                if (o - n >= length - 1.0f)
                {
                    n += length;
                }
                const float duration =
                    currentAnimation_ != nullptr ? currentAnimation_->duration : 0.0f;
                // Frames become seconds here: a step of 4 in a length of 60 over 2 seconds
                // advances the state by about 0.133 seconds.
                spAnimationState_update(state_, (n - o) / length * duration);
            }
        }
        // Applying writes the animated pose into the bones and raises the event keys passed. The
        // placement follows it, because root keys of the animation would otherwise overwrite the
        // requested scale and angle.
        spAnimationState_apply(state_, skeleton_);
        lastFrame_ = frame;
        skeleton_->x = x;
        skeleton_->y = y;
        skeleton_->scaleX = Sign(sx);
        skeleton_->scaleY = Sign(sy);
        root->scaleX = std::fabs(sx);
        root->scaleY = std::fabs(sy);
        root->rotation = angle;
        dirty_ = false;
    }
    else if (!changed && instance == nullptr)
    {
        return;
    }
    if (instance != nullptr)
    {
        // Runs even when nothing changed. Bones moved by the event's code are picked up by the
        // world update below, which is why a pose with an instance never returns early.
        PerformInstanceEvent(instance, instance, kEventOther, kOtherAnimationUpdate);
    }
    spSkeleton_updateWorldTransform(skeleton_);
    if (bounds_ != nullptr)
    {
        // The boxes are computed from the world transforms, so they must come after the world
        // update.
        spSkeletonBounds_update(bounds_, skeleton_, 1);
    }
}

}  // namespace runner
