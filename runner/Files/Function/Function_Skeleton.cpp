/*
 * Implements the script functions for skeletal animation: tracks, skins, attachments, bones,
 * slots, bounds, listings and drawing. One group works on the calling instance, whose skeleton
 * record comes from SelfRecord; the other takes a sprite index and checks it with SkeletonSprite.
 * Most functions store their failure answer first and overwrite it once the work is done, so an
 * early return needs no further code, but that answer is 0 in some and -1 in others and scripts
 * can see the difference. List handles are checked before a listing is started.
 * SkeletonFunctionRows hands out the table that connects the names to the functions.
 */
#include "Files/Function/Function_Skeleton.h"

#include "Files/Animation/SkeletonDraw.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"

#include <string>
#include <vector>

namespace runner
{

namespace
{

// The calling instance's skeleton record, made on first need; null for any other self.
CSkeletonInstance* SelfRecord(VKObjectBase* self)
{
    CInstance* instance = InstanceOf(self);
    return instance != nullptr ? instance->GetSkeletonInstance() : nullptr;
}

// Callers check the handle with this and report a bad one through DS_ReportBadHandle, before the
// listing itself gets the number.
bool ListValid(int32_t list)
{
    return DS_ListTable().Get(list) != nullptr;
}

// The skeleton sprite an argument names, null for a missing sprite or another kind.
CSprite* SkeletonSprite(int32_t index)
{
    // All three conditions matter: the index must name a sprite, its kind must be skeleton, and
    // its skeleton data must be present. Callers can therefore use sprite->skeleton without
    // testing it again.
    CSprite* sprite = Sprite_Get(index);
    return sprite != nullptr && sprite->kind == kSpriteKindSkeleton && sprite->skeleton != nullptr
               ? sprite
               : nullptr;
}

void SetRealArray(RValue* result, std::initializer_list<double> values)
{
    // The named vector keeps the values alive until SetRealArrayResult has returned.
    const std::vector<double> copy(values);
    SetRealArrayResult(result, copy);
}

// ---- Animations and tracks -----------------------------------------------------------------

// skeleton_animation_get and skeleton_animation_get_ext: the track is the argument when there is
// one, else 0.
void F_SkeletonAnimationGet(RValue* result, VKObjectBase* self, VKObjectBase*, int argc,
                            RValue* args)
{
    SetStringResult(result, "");
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        // Two table rows share this function. skeleton_animation_get is registered with no
        // arguments, so args must not be read there and track 0 is taken.
        const int32_t track = argc >= 1 ? GetArgInt32(args, 0) : 0;
        SetStringResult(result, record->GetAnimationName(track));
    }
}

// A switch that reports failure restarts the image index and track 0.
void RestartTrackZero(VKObjectBase* self, CSkeletonInstance* record)
{
    if (CInstance* instance = InstanceOf(self))
    {
        // The frame is kept in two places, the instance's image index and the record's track. Both
        // go back to 0 together, or they would disagree about where the animation stands.
        instance->imageIndex = 0.0f;
    }
    record->SetFrame(0, 0.0f);
}

// Answers 1 whenever the caller has a skeleton record, even if SetAnimation reported failure; that
// case only restarts the frame. 0 means there was no record.
void F_SkeletonAnimationSet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        if (!record->SetAnimation(GetArgString(args, 0)))
        {
            RestartTrackZero(self, record);
        }
        SetRealResult(result, 1);
    }
}

void F_SkeletonAnimationSetExt(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        const int32_t track = GetArgInt32(args, 1);
        // The animation is set on whichever track was given, but a failure restarts the frame for
        // track 0 alone, because RestartTrackZero touches the image index and that track only.
        // Without a record the answer is -1, where skeleton_animation_set gives 0.
        if (!record->SetAnimationExt(GetArgString(args, 0), track) && track == 0)
        {
            RestartTrackZero(self, record);
        }
        SetRealResult(result, 1);
    }
}

// The result is 0 whether or not a track was cleared, so a script cannot tell from it that the
// record was missing.
void F_SkeletonAnimationClear(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        record->ClearTrack(GetArgInt32(args, 0));
    }
}

void F_SkeletonAnimationGetFrame(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                 RValue* args)
{
    // -1 marks a missing record, which keeps it apart from a track that stands at frame 0.
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        SetRealResult(result, record->GetFrame(GetArgInt32(args, 0)));
    }
}

void F_SkeletonAnimationSetFrame(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                 RValue* args)
{
    SetRealResult(result, 0);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        // Sets the track's frame only; unlike RestartTrackZero it leaves the instance's image
        // index alone. The result stays 0 here too.
        record->SetFrame(GetArgInt32(args, 0), GetArgFloat(args, 1));
    }
}

void F_SkeletonAnimationMix(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        // Both names are copied into strings, so the first does not depend on what reading the
        // second argument does. The third argument goes to SetMix as a float.
        const std::string from = GetArgString(args, 0);
        const std::string to = GetArgString(args, 1);
        record->SetMix(from.c_str(), to.c_str(), GetArgFloat(args, 2));
        SetRealResult(result, 1);
    }
}

void F_SkeletonAnimationGetDuration(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                    RValue* args)
{
    SetRealResult(result, 0);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        // The text goes straight into the call as its only argument, so no copy is made. With no
        // record the duration is 0.
        SetRealResult(result, record->GetAnimationDuration(GetArgString(args, 0)));
    }
}

void F_SkeletonAnimationGetFrames(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                  RValue* args)
{
    SetRealResult(result, 0);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        SetRealResult(result, record->GetAnimationFrameCount(GetArgString(args, 0)));
    }
}

// Answers with an array in every case, so the script can index the result without checking its
// type. Frames 3 and 7.5 give [3, 7.5]; no record, a failed lookup and an event without frames all
// give [-1].
void F_SkeletonAnimationGetEventFrames(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                       RValue* args)
{
    std::vector<float> frames;
    CSkeletonInstance* record = SelfRecord(self);
    if (record != nullptr)
    {
        const std::string animation = GetArgString(args, 0);
        const std::string event = GetArgString(args, 1);
        if (!record->GetEventFrames(animation.c_str(), event.c_str(), &frames))
        {
            // Drops anything a failed lookup may have left behind, so that it ends in the [-1]
            // answer.
            frames.clear();
        }
    }
    if (frames.empty())
    {
        SetRealArray(result, {-1.0});
        return;
    }
    // The record delivers floats while the result array takes doubles, hence the
    // element-by-element widening.
    const std::vector<double> values(frames.begin(), frames.end());
    SetRealArrayResult(result, values);
}

// ---- Skins and attachments -----------------------------------------------------------------

void F_SkeletonSkinGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, "");
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        SetStringResult(result, record->GetSkinName());
    }
}

// 1 says that the record was there and SetSkin was called. Whether the skin exists is not
// reported.
void F_SkeletonSkinSet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        record->SetSkin(GetArgString(args, 0));
        SetRealResult(result, 1);
    }
}

void F_SkeletonAttachmentGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, "");
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        SetStringResult(result, record->GetAttachment(GetArgString(args, 0)));
    }
}

// The second argument may be an attachment name or a sprite index. A string is used as it is; a
// sprite index stands for the attachment with the sprite's name; anything that finds no sprite
// passes a null name to SetAttachment. Without a skeleton record nothing is read and the answer is
// -1.
void F_SkeletonAttachmentSet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    CSkeletonInstance* record = SelfRecord(self);
    if (record == nullptr)
    {
        return;
    }
    const std::string slot = GetArgString(args, 0);
    std::string name;
    // Keeps an empty name apart from no name: the first reaches SetAttachment as an empty string,
    // the second as null.
    bool hasName = false;
    if (GetValueKind(&args[1]) == kKindString)
    {
        name = GetArgString(args, 1);
        hasName = true;
    }
    else if (const CSprite* sprite = Sprite_Get(GetArgInt32(args, 1)))
    {
        name = sprite->name != nullptr ? sprite->name : "";
        hasName = true;
        // A sprite first becomes an attachment of its own name, made once per record.
        if (record->FindAttachment(slot.c_str(), name.c_str()) == nullptr)
        {
            // Uses subimage 0, the sprite's own origin, scale 1, no rotation, white and full
            // alpha, the same neutral values a script could pass to
            // skeleton_attachment_create_colour. It has to run before SetAttachment, which looks
            // for the attachment by this name.
            record->CreateAttachment(name.c_str(), sprite, 0, static_cast<float>(sprite->originX),
                                     static_cast<float>(sprite->originY), 1.0f, 1.0f, 0.0f,
                                     0xFFFFFFu, 1.0f);
        }
    }
    record->SetAttachment(slot.c_str(), hasName ? name.c_str() : nullptr, false);
    SetRealResult(result, 1);
}

// skeleton_attachment_create and skeleton_attachment_create_colour (with colour and alpha).
void CreateAttachment(RValue* result, VKObjectBase* self, RValue* args, bool withColour)
{
    SetRealResult(result, -1);
    CSkeletonInstance* record = SelfRecord(self);
    if (record == nullptr)
    {
        return;
    }
    const std::string name = GetArgString(args, 0);
    const CSprite* sprite = Sprite_Get(GetArgInt32(args, 1));
    const int32_t subimage = GetArgInt32(args, 2);
    // A missing sprite or a negative subimage ends quietly with -1, while a sprite of the wrong
    // kind also writes a line to the console. No upper limit is applied to subimage at this point.
    if (sprite == nullptr || subimage < 0)
    {
        return;
    }
    if (sprite->kind != kSpriteKindBitmap)
    {
        GetOutputConsole().Output(
            "ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
            sprite->name != nullptr ? sprite->name : "");
        return;
    }
    // Arguments 8 and 9 exist only in the colour form, which is registered with ten arguments. The
    // plain form has eight, so reading them there would run past the end; it gets white and opaque
    // instead.
    const uint32_t colour = withColour ? static_cast<uint32_t>(GetArgInt32(args, 8)) : 0xFFFFFFu;
    const float alpha = withColour ? GetArgFloat(args, 9) : 1.0f;
    record->CreateAttachment(name.c_str(), sprite, subimage, GetArgFloat(args, 3),
                             GetArgFloat(args, 4), GetArgFloat(args, 5), GetArgFloat(args, 6),
                             GetArgFloat(args, 7), colour, alpha);
    SetRealResult(result, 1);
}

void F_SkeletonAttachmentCreate(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                RValue* args)
{
    CreateAttachment(result, self, args, false);
}

void F_SkeletonAttachmentCreateColour(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                      RValue* args)
{
    CreateAttachment(result, self, args, true);
}

// Only stores the flag on the record; nothing is drawn by this call.
void F_SkeletonCollisionDrawSet(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                RValue* args)
{
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        record->drawCollision = GetArgBool(args, 0);
        SetRealResult(result, 1);
    }
}

// ---- Bones ---------------------------------------------------------------------------------

// The bone members: 1 when the operation took the map, 0 when the bone or the map is missing.
template <typename Operation>
void BoneMap(RValue* result, VKObjectBase* self, RValue* args, Operation operation)
{
    // Three answers are possible: -1 without a skeleton record, 0 when the operation refused, 1
    // when it succeeded.
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        // Held in a local string so that the pointer handed to the operation stays valid while the
        // map argument is read and the operation runs.
        const std::string bone = GetArgString(args, 0);
        SetRealResult(result, operation(*record, bone.c_str(), GetArgInt32(args, 1)) ? 1 : 0);
    }
}

// The four bone functions differ only in the record method their lambda calls. The lambdas capture
// nothing and pass on the bone name and the map id, so argument reading and the result rule stay
// in BoneMap.
void F_SkeletonBoneDataGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    BoneMap(result, self, args,
            [](CSkeletonInstance& r, const char* b, int32_t m) { return r.GetBoneData(b, m); });
}

void F_SkeletonBoneDataSet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    BoneMap(result, self, args,
            [](CSkeletonInstance& r, const char* b, int32_t m) { return r.SetBoneData(b, m); });
}

void F_SkeletonBoneStateGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    BoneMap(result, self, args,
            [](CSkeletonInstance& r, const char* b, int32_t m) { return r.GetBoneState(b, m); });
}

void F_SkeletonBoneStateSet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    BoneMap(result, self, args,
            [](CSkeletonInstance& r, const char* b, int32_t m) { return r.SetBoneState(b, m); });
}

// ---- Slots ---------------------------------------------------------------------------------

void F_SkeletonSlotAlphaGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // With no record this gives -1, which lies outside the 0 to 1 range of an alpha value.
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        SetRealResult(result, record->GetSlotAlpha(GetArgString(args, 0)));
    }
}

void F_SkeletonSlotColourGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        SetRealResult(result, static_cast<double>(record->GetSlotColour(GetArgString(args, 0))));
    }
}

void F_SkeletonSlotColourSet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        const std::string slot = GetArgString(args, 0);
        // One script call writes both colour and alpha, so a script that wants to change the
        // colour alone has to pass the current alpha again. The cast keeps the bits of the integer
        // argument: -1 becomes 0xFFFFFFFF.
        record->SetSlotColour(slot.c_str(), static_cast<uint32_t>(GetArgInt32(args, 1)));
        record->SetSlotAlpha(slot.c_str(), GetArgFloat(args, 2));
        SetRealResult(result, 1);
    }
}

void F_SkeletonSlotDataInstance(RValue* result, VKObjectBase* self, VKObjectBase*, int,
                                RValue* args)
{
    SetRealResult(result, -1);
    CSkeletonInstance* record = SelfRecord(self);
    if (record == nullptr)
    {
        return;
    }
    const int32_t list = GetArgInt32(args, 0);
    // The record is checked first, so a bad list handle is reported only for callers that have a
    // skeleton; other callers just get -1.
    if (!ListValid(list))
    {
        DS_ReportBadHandle();
        return;
    }
    record->ListSlotData(list);
    SetRealResult(result, 1);
}

// ---- Bounding boxes and slot search --------------------------------------------------------

void F_SkeletonGetMinMax(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CSkeletonInstance* record = SelfRecord(self);
    // If there is no record or GetMinMax fails, all four values are set back to 0, so a partly
    // written box cannot reach the script. The answer has four elements either way, in the order
    // GetMinMax fills them.
    if (record == nullptr || !record->GetMinMax(&box[0], &box[1], &box[2], &box[3]))
    {
        box[0] = box[1] = box[2] = box[3] = 0.0f;
    }
    SetRealArray(result, {box[0], box[1], box[2], box[3]});
}

void F_SkeletonGetNumBounds(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, 0);
    if (CSkeletonInstance* record = SelfRecord(self))
    {
        SetRealResult(result, record->GetBoundsCount());
    }
}

// Builds one flat array: the number of points, the name, then two numbers for each point. A
// polygon of four points has 8 floats, so pairs is 4 and the array has 10 elements, the
// coordinates starting at index 2. When nothing is found the answer is [0, ""].
void F_SkeletonGetBounds(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    std::string name;
    std::vector<float> vertices;
    CSkeletonInstance* record = SelfRecord(self);
    const bool found =
        record != nullptr && record->GetBoundsPolygon(GetArgInt32(args, 0), &name, &vertices);
    if (!found)
    {
        name.clear();
        vertices.clear();
    }
    // Halving drops an unpaired last number, and the loop below runs to 2 * pairs so that it keeps
    // to the same limit.
    const int pairs = static_cast<int>(vertices.size() / 2);
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    // The array is grown to its full length first, because the elements are then written in place
    // through ElementAt.
    array->Grow(2 + 2 * static_cast<int64_t>(pairs));
    SetRealResult(array->ElementAt(0), pairs);
    SetStringResult(array->ElementAt(1), name.c_str());
    for (int i = 0; i < 2 * pairs; ++i)
    {
        SetRealResult(array->ElementAt(2 + i), vertices[static_cast<size_t>(i)]);
    }
}

// Stores no result; what is found goes into the list given as the third argument. A caller without
// a skeleton record leaves before the list is checked, so it gets no bad-handle report.
void F_SkeletonFindSlot(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    if (SelfRecord(self) == nullptr)
    {
        return;
    }
    const int32_t list = GetArgInt32(args, 2);
    if (!ListValid(list))
    {
        DS_ReportBadHandle();
        return;
    }
    // Not null here, since SelfRecord has already found a record through the same instance. The
    // sprite still needs its own check before the search.
    CInstance* instance = InstanceOf(self);
    if (Sprite_Get(instance->spriteIndex) != nullptr)
    {
        Skeleton_FindSlotsAtPoint(instance, GetArgFloat(args, 0), GetArgFloat(args, 1), list);
    }
}

// ---- Listings of a skeleton sprite ---------------------------------------------------------

using SpriteListing = void (CSkeletonSprite::*)(int32_t) const;

// The sprite check first (its error text given), the list check second.
void ListSprite(RValue* result, RValue* args, const char* notSkeleton, SpriteListing listing,
                bool answersOne)
{
    // Already stored when an error is raised below, so both failure paths leave -1 behind.
    SetRealResult(result, -1);
    CSprite* sprite = SkeletonSprite(GetArgInt32(args, 0));
    if (sprite == nullptr)
    {
        RaiseErrorText(notSkeleton);
        return;
    }
    const int32_t list = GetArgInt32(args, 1);
    if (!ListValid(list))
    {
        DS_ReportBadHandle();
        return;
    }
    (sprite->skeleton.get()->*listing)(list);
    // The flag decides what success looks like. Four listings pass false, and their result stays
    // -1 even after the list was handled, so scripts have to look at the list itself;
    // skeleton_slot_data passes true and answers 1.
    if (answersOne)
    {
        SetRealResult(result, 1);
    }
}

// Gives ListSprite the error text and the method to run on the sprite's skeleton. A new listing
// needs no more than this, as long as its method takes a list id, returns nothing and is const.
void F_SkeletonAnimationList(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    ListSprite(result, args, "skeleton_animation_list: Sprite is not a Skeleton",
               &CSkeletonSprite::ListAnimations, false);
}

void F_SkeletonSkinList(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    ListSprite(result, args, "skeleton_skin_list: Sprite is not a Skeleton",
               &CSkeletonSprite::ListSkins, false);
}

// The bone and slot listings report a wrong sprite with the skin listing's text.
void F_SkeletonBoneList(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    ListSprite(result, args, "skeleton_skin_list: Sprite is not a Skeleton",
               &CSkeletonSprite::ListBones, false);
}

void F_SkeletonSlotList(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    ListSprite(result, args, "skeleton_skin_list: Sprite is not a Skeleton",
               &CSkeletonSprite::ListSlots, false);
}

// The one listing that answers 1 on success. skeleton_slot_data_instance is its counterpart for
// the calling instance's own record.
void F_SkeletonSlotData(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    ListSprite(result, args, "skeleton_slot_map: Sprite is not a Skeleton",
               &CSkeletonSprite::ListSlotData, true);
}

// ---- Drawing -------------------------------------------------------------------------------

void F_DrawSkeleton(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    // Stays -1 even when the skeleton is drawn, so the result does not tell success from failure.
    // The same holds for the other draw functions below.
    SetRealResult(result, -1);
    const int32_t index = GetArgInt32(args, 0);
    CSprite* sprite = SkeletonSprite(index);
    if (sprite == nullptr)
    {
        return;
    }
    // Local copies keep both texts alive during the draw. An empty text is turned into a null
    // pointer below, which is how the draw call is told that no name was given.
    const std::string animation = GetArgString(args, 1);
    const std::string skin = GetArgString(args, 2);
    // The calling instance's own record is posed when it shows this sprite.
    CInstance* instance = InstanceOf(self);
    // With sprite 5 asked for and an instance showing sprite 7, the instance is dropped and the
    // draw gets null. Passing it on would pose the record of a different skeleton.
    if (instance != nullptr && instance->spriteIndex != index)
    {
        instance = nullptr;
    }
    Skeleton_DrawAnimated(sprite->skeleton.get(), animation.empty() ? nullptr : animation.c_str(),
                          skin.empty() ? nullptr : skin.c_str(),
                          static_cast<float>(GetArgInt32(args, 3)), GetArgFloat(args, 4),
                          GetArgFloat(args, 5), GetArgFloat(args, 6), GetArgFloat(args, 7),
                          GetArgFloat(args, 8), static_cast<uint32_t>(GetArgInt32(args, 9)),
                          GetArgFloat(args, 10), instance);
}

// Takes the same eleven arguments as draw_skeleton, with two differences: argument 3 is passed as
// a float without going through an integer, and the calling instance plays no part, so its record
// is not handed to the draw.
void F_DrawSkeletonTime(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    CSprite* sprite = SkeletonSprite(GetArgInt32(args, 0));
    if (sprite == nullptr)
    {
        return;
    }
    const std::string animation = GetArgString(args, 1);
    const std::string skin = GetArgString(args, 2);
    Skeleton_DrawTime(sprite->skeleton.get(), animation.empty() ? nullptr : animation.c_str(),
                      skin.empty() ? nullptr : skin.c_str(), GetArgFloat(args, 3),
                      GetArgFloat(args, 4), GetArgFloat(args, 5), GetArgFloat(args, 6),
                      GetArgFloat(args, 7), GetArgFloat(args, 8),
                      static_cast<uint32_t>(GetArgInt32(args, 9)), GetArgFloat(args, 10));
}

void F_DrawSkeletonCollision(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1);
    CSprite* sprite = SkeletonSprite(GetArgInt32(args, 0));
    if (sprite == nullptr)
    {
        return;
    }
    // There is no skin argument here, so the numbers start at index 2, one place earlier than in
    // draw_skeleton.
    const std::string animation = GetArgString(args, 1);
    // The colour argument (8) is not used: the lines take the draw colour.
    Skeleton_DrawCollision(sprite->skeleton.get(), animation.empty() ? nullptr : animation.c_str(),
                           GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgFloat(args, 4),
                           GetArgFloat(args, 5), GetArgFloat(args, 6), GetArgFloat(args, 7),
                           sprite);
}

// draw_skeleton_instance is registered with four arguments (instance, animation, skin, frame);
// the placement arguments after them are read only when the caller passed them, else the
// instance's own placement, white and opaque are used.
void F_DrawSkeletonInstance(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1);
    const int32_t id = argc >= 1 ? GetArgInt32(args, 0) : -1;
    // A negative id, including the -1 used when no argument came, skips the map lookup and is
    // reported like an unknown instance.
    CInstance* instance = id >= 0 ? g_instanceMap.Find(id) : nullptr;
    if (instance == nullptr)
    {
        GetDebugConsole().Output("skeleton_draw_instance: could not find specified instance %d\n",
                                 static_cast<int>(id));
        return;
    }
    // The record belongs to the instance named by the argument, not to the caller, and is passed
    // on by reference, so the draw works on that instance's own state.
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    if (record == nullptr)
    {
        GetDebugConsole().Output(
            "skeleton_draw_instance: specified instance %d does not have skeleton data\n",
            static_cast<int>(id));
        return;
    }
    // A record alone is not enough: the sprite the instance shows now must itself be a skeleton.
    // If it is not, the function ends without a message, unlike the two checks above.
    CSprite* sprite = SkeletonSprite(instance->spriteIndex);
    if (sprite == nullptr)
    {
        return;
    }
    const std::string animation = argc > 1 ? GetArgString(args, 1) : "";
    const std::string skin = argc > 2 ? GetArgString(args, 2) : "";
    // Reads argument i only if it was passed. With six arguments, x and y come from arguments 4
    // and 5 while scale and angle still come from the instance; with four, only the frame comes
    // from the script.
    const auto number = [&](int i, float fallback) {
        return argc > i ? GetArgFloat(args, i) : fallback;
    };
    const uint32_t colour = argc > 9 ? static_cast<uint32_t>(GetArgInt32(args, 9)) : 0xFFFFFFu;
    Skeleton_DrawInstance(
        sprite->skeleton.get(), *record, animation.empty() ? nullptr : animation.c_str(),
        skin.empty() ? nullptr : skin.c_str(), number(3, 0.0f), number(4, instance->x),
        number(5, instance->y), number(6, instance->xScale), number(7, instance->yScale),
        number(8, instance->angle), colour, number(10, 1.0f));
}

// Several names share a function: the colour and color spellings, and skeleton_animation_get with
// its _ext form. The last number is the argument count, and functions that read args without
// looking at argc rely on it, so the two must be changed together.
constexpr BuiltinRow kSkeletonFunctions[] = {
    {"skeleton_animation_set", F_SkeletonAnimationSet, 1},
    {"skeleton_animation_get", F_SkeletonAnimationGet, 0},
    {"skeleton_animation_mix", F_SkeletonAnimationMix, 3},
    {"skeleton_animation_set_ext", F_SkeletonAnimationSetExt, 2},
    {"skeleton_animation_get_ext", F_SkeletonAnimationGet, 1},
    {"skeleton_animation_get_duration", F_SkeletonAnimationGetDuration, 1},
    {"skeleton_animation_get_frames", F_SkeletonAnimationGetFrames, 1},
    {"skeleton_animation_clear", F_SkeletonAnimationClear, 1},
    {"skeleton_skin_set", F_SkeletonSkinSet, 2},
    {"skeleton_skin_get", F_SkeletonSkinGet, 2},
    {"skeleton_attachment_set", F_SkeletonAttachmentSet, 2},
    {"skeleton_attachment_get", F_SkeletonAttachmentGet, 2},
    {"skeleton_attachment_create", F_SkeletonAttachmentCreate, 8},
    {"skeleton_attachment_create_colour", F_SkeletonAttachmentCreateColour, 10},
    {"skeleton_attachment_create_color", F_SkeletonAttachmentCreateColour, 10},
    {"skeleton_collision_draw_set", F_SkeletonCollisionDrawSet, 1},
    {"skeleton_bone_data_get", F_SkeletonBoneDataGet, 2},
    {"skeleton_bone_data_set", F_SkeletonBoneDataSet, 2},
    {"skeleton_bone_state_get", F_SkeletonBoneStateGet, 2},
    {"skeleton_bone_state_set", F_SkeletonBoneStateSet, 2},
    {"draw_skeleton", F_DrawSkeleton, 11},
    {"draw_skeleton_time", F_DrawSkeletonTime, 11},
    {"draw_skeleton_instance", F_DrawSkeletonInstance, 4},
    {"draw_skeleton_collision", F_DrawSkeletonCollision, 9},
    {"skeleton_animation_list", F_SkeletonAnimationList, 2},
    {"skeleton_skin_list", F_SkeletonSkinList, 2},
    {"skeleton_bone_list", F_SkeletonBoneList, 2},
    {"skeleton_slot_list", F_SkeletonSlotList, 2},
    {"skeleton_slot_data", F_SkeletonSlotData, 2},
    {"skeleton_slot_data_instance", F_SkeletonSlotDataInstance, 1},
    {"skeleton_slot_colour_set", F_SkeletonSlotColourSet, 3},
    {"skeleton_slot_color_set", F_SkeletonSlotColourSet, 3},
    {"skeleton_slot_colour_get", F_SkeletonSlotColourGet, 1},
    {"skeleton_slot_color_get", F_SkeletonSlotColourGet, 1},
    {"skeleton_slot_alpha_get", F_SkeletonSlotAlphaGet, 1},
    {"skeleton_animation_get_frame", F_SkeletonAnimationGetFrame, 1},
    {"skeleton_animation_set_frame", F_SkeletonAnimationSetFrame, 2},
    {"skeleton_animation_get_event_frames", F_SkeletonAnimationGetEventFrames, 2},
    {"skeleton_get_minmax", F_SkeletonGetMinMax, 0},
    {"skeleton_get_num_bounds", F_SkeletonGetNumBounds, 0},
    {"skeleton_get_bounds", F_SkeletonGetBounds, 1},
    {"skeleton_find_slot", F_SkeletonFindSlot, 3},
};

}  // namespace

// The span refers to a constant array with static storage, so it stays valid for the whole run and
// the receiver does not need to copy the rows.
std::span<const BuiltinRow> SkeletonFunctionRows()
{
    return kSkeletonFunctions;
}

}  // namespace runner
