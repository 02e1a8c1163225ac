// Skeleton runtime: the skeleton text reader (the dialect is described in SkeletonRuntime.h).
// Every reference is checked (parents before children, known bone, slot and event names, vertex
// and triangle counts); the first fault ends the read with its text in spSkeletonJson::error.
#include "Files/Animation/SkeletonAlloc.h"
#include "Files/Animation/SkeletonRuntime.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstring>
#include <set>

using runner::skeleton::Delete;
using runner::skeleton::New;

namespace
{

using Json = json_object;

// Owns a parsed document.
struct JsonDocument
{
    // Frees the whole document when it goes out of scope, on the error returns too. Every Json
    // pointer and text taken from it is borrowed, so what the skeleton keeps has to be copied.
    Json* root = nullptr;
    ~JsonDocument()
    {
        if (root != nullptr)
        {
            json_object_put(root);
        }
    }
};

// Accepts a null object, so lookups can be chained without checks. A member holding JSON null
// comes back as null as well and so counts as absent.
Json* Member(Json* object, const char* key)
{
    Json* value = nullptr;
    if (object != nullptr && json_object_is_type(object, json_type_object) &&
        json_object_object_get_ex(object, key, &value))
    {
        return value;
    }
    return nullptr;
}

// Strings and booleans are not converted: a value such as "5" in quotes gives the fallback, not 5.
float Number(Json* object, const char* key, float fallback)
{
    Json* value = Member(object, key);
    if (value == nullptr || !(json_object_is_type(value, json_type_double) ||
                              json_object_is_type(value, json_type_int)))
    {
        return fallback;
    }
    return static_cast<float>(json_object_get_double(value));
}

// The text of a string member; null when absent or not a string.
const char* Text(Json* object, const char* key)
{
    Json* value = Member(object, key);
    return value != nullptr && json_object_is_type(value, json_type_string)
               ? json_object_get_string(value)
               : nullptr;
}

// A missing array and a value of another type both count as empty, which makes such sections
// optional for the loops that use this length.
size_t ArrayLength(Json* array)
{
    return array != nullptr && json_object_is_type(array, json_type_array)
               ? json_object_array_length(array)
               : 0;
}

// Reads exactly two characters, so the caller makes sure they exist. "1F" gives 1 * 16 + 15 = 31;
// a character that is not a hex digit gives -1.
int HexByte(const char* text, size_t at)
{
    int value = 0;
    for (size_t i = at; i < at + 2; ++i)
    {
        const char c = text[i];
        value *= 16;
        if (c >= '0' && c <= '9')
        {
            value += c - '0';
        }
        else if (c >= 'a' && c <= 'f')
        {
            value += c - 'a' + 10;
        }
        else if (c >= 'A' && c <= 'F')
        {
            value += c - 'A' + 10;
        }
        else
        {
            return -1;
        }
    }
    return value;
}

// "RRGGBBAA" or "RRGGBB" (alpha 1).
bool ParseColor(const char* text, spColor* out)
{
    // The length test also guarantees that each HexByte call finds its two characters. "FF8000"
    // gives 1, 128 / 255 (about 0.502), 0 and the preset alpha of 1.
    const size_t length = std::strlen(text);
    if (length != 6 && length != 8)
    {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < length / 2; ++i)
    {
        const int byte = HexByte(text, i * 2);
        if (byte < 0)
        {
            return false;
        }
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    // Written only after all the channels were read, so a bad text leaves the target colour
    // unchanged.
    spColor_setFromFloats(out, channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Fills a skeleton data object from a parsed document. It owns neither the data nor the document:
// when Read answers false the data is partly filled and the caller disposes it. New objects are
// hung into the data before their fields are read, so a fault halfway loses none of them.
class Reader
{
public:
    Reader(spSkeletonJson* json, spSkeletonData* data) : json_(json), data_(data) {}

    bool Read(Json* root)
    {
        if (!json_object_is_type(root, json_type_object))
        {
            return Fail("the skeleton text is not an object");
        }
        // Constraints are named in the ignored list but not built; the skeleton loads without
        // their effect.
        for (const char* constraint : {"ik", "transform", "path"})
        {
            if (ArrayLength(Member(root, constraint)) > 0)
            {
                Ignore(std::string(constraint) + " constraints");
            }
        }
        // The order matters, because each section looks names up in those before it: slots need
        // bones, skins need slots, and animations need bones, slots and events. The first false
        // stops the chain, so the error text of the first fault is kept.
        return ReadBones(Member(root, "bones")) && ReadSlots(Member(root, "slots")) &&
               ReadSkins(Member(root, "skins")) && ReadEvents(Member(root, "events")) &&
               ReadAnimations(Member(root, "animations"));
    }

    // What was left out, as one text such as "ik constraints, weighted meshes". It reaches the
    // caller through spSkeletonJson::ignored when the read succeeds.
    std::string ignored;

private:
    // Always answers false, so a reading step can store its error and leave in one statement.
    bool Fail(const std::string& text)
    {
        json_->error = text;
        return false;
    }

    // Lists each kind once, however often it occurs. The test looks for the text anywhere in the
    // list, so a new text must not be a part of another one.
    void Ignore(const std::string& what)
    {
        if (ignored.find(what) == std::string::npos)
        {
            ignored += ignored.empty() ? what : ", " + what;
        }
    }

    bool ReadBones(Json* bones)
    {
        const size_t count = ArrayLength(bones);
        // At least one bone is required, since the instances use bone 0 as the root without a
        // check.
        if (count == 0)
        {
            return Fail("the skeleton has no bones");
        }
        for (size_t i = 0; i < count; ++i)
        {
            Json* item = json_object_array_get_idx(bones, i);
            const char* name = Text(item, "name");
            if (name == nullptr)
            {
                return Fail("bone " + std::to_string(i) + " has no name");
            }
            if (spSkeletonData_findBone(data_, name) != nullptr)
            {
                return Fail(std::string("duplicate bone: ") + name);
            }
            spBoneData* parent = nullptr;
            if (const char* parentName = Text(item, "parent"))
            {
                // Only bones already read can be found, so a parent listed later fails, and so
                // does a bone that names itself. For the same reason the first bone cannot have a
                // parent.
                parent = spSkeletonData_findBone(data_, parentName);
                if (parent == nullptr)
                {
                    return Fail(std::string("parent bone not found (parents come first): ") +
                                parentName);
                }
            }
            else if (i > 0)
            {
                // Together with the parent check this leaves exactly one root, at index 0.
                return Fail(std::string("only the first bone may be a root: ") + name);
            }
            spBoneData* bone = New<spBoneData>();
            // Added before its fields are read, so that a fault further down leaves the bone in
            // the data that gets disposed.
            data_->bones.push_back(bone);
            // The index equals the place in the array; bone timelines refer to their bone by it.
            bone->index = static_cast<int>(i);
            bone->name = name;
            bone->parent = parent;
            bone->length = Number(item, "length", 0.0f);
            bone->x = Number(item, "x", 0.0f);
            bone->y = Number(item, "y", 0.0f);
            bone->rotation = Number(item, "rotation", 0.0f);
            bone->scaleX = Number(item, "scaleX", 1.0f);
            bone->scaleY = Number(item, "scaleY", 1.0f);
            bone->shearX = Number(item, "shearX", 0.0f);
            bone->shearY = Number(item, "shearY", 0.0f);
            if (const char* mode = Text(item, "transform"))
            {
                // The position in this list is cast to spTransformMode, so its order must match
                // the enum. An absent mode leaves the field at its initial value.
                static const char* const kModes[] = {"normal", "onlyTranslation",
                                                     "noRotationOrReflection", "noScale",
                                                     "noScaleOrReflection"};
                const auto* found =
                    std::find_if(std::begin(kModes), std::end(kModes),
                                 [&](const char* m) { return std::strcmp(m, mode) == 0; });
                if (found == std::end(kModes))
                {
                    return Fail(std::string("unknown transform mode: ") + mode);
                }
                bone->transformMode = static_cast<spTransformMode>(found - std::begin(kModes));
            }
        }
        return true;
    }

    bool ReadSlots(Json* slots)
    {
        // A skeleton without slots is accepted, unlike one without bones.
        const size_t count = ArrayLength(slots);
        for (size_t i = 0; i < count; ++i)
        {
            Json* item = json_object_array_get_idx(slots, i);
            const char* name = Text(item, "name");
            const char* boneName = Text(item, "bone");
            if (name == nullptr || boneName == nullptr)
            {
                return Fail("slot " + std::to_string(i) + " needs a name and a bone");
            }
            spBoneData* bone = spSkeletonData_findBone(data_, boneName);
            if (bone == nullptr)
            {
                return Fail(std::string("slot bone not found: ") + boneName);
            }
            // Names are unique because skins and animations refer to slots by name, and a second
            // slot of the same name could not be reached.
            if (spSkeletonData_findSlot(data_, name) != nullptr)
            {
                return Fail(std::string("duplicate slot: ") + name);
            }
            spSlotData* slot = New<spSlotData>();
            data_->slots.push_back(slot);
            slot->index = static_cast<int>(i);
            slot->name = name;
            slot->boneData = bone;
            if (const char* attachment = Text(item, "attachment"))
            {
                // Only the name is stored. It cannot be checked here, since the skins that hold
                // the attachments are read later.
                slot->attachmentName = attachment;
                slot->hasAttachmentName = true;
            }
            if (const char* color = Text(item, "color");
                color != nullptr && !ParseColor(color, &slot->color))
            {
                return Fail(std::string("bad slot colour: ") + color);
            }
            if (const char* dark = Text(item, "dark"))
            {
                if (!ParseColor(dark, &slot->darkColor))
                {
                    return Fail(std::string("bad slot dark colour: ") + dark);
                }
                // The alpha of a dark colour is not used: whatever the text gives, it is set to 1.
                // hasDarkColor tells a given colour from an absent one.
                slot->darkColor.a = 1.0f;
                slot->hasDarkColor = true;
            }
            if (const char* blend = Text(item, "blend"))
            {
                // The order must match spBlendMode, because the position found is cast to it.
                static const char* const kBlends[] = {"normal", "additive", "multiply", "screen"};
                const auto* found =
                    std::find_if(std::begin(kBlends), std::end(kBlends),
                                 [&](const char* b) { return std::strcmp(b, blend) == 0; });
                if (found == std::end(kBlends))
                {
                    return Fail(std::string("unknown blend mode: ") + blend);
                }
                slot->blendMode = static_cast<spBlendMode>(found - std::begin(kBlends));
            }
        }
        return true;
    }

    bool ReadVertices(Json* item, spVertexAttachment* attachment, const std::string& where)
    {
        Json* vertices = Member(item, "vertices");
        const size_t count = ArrayLength(vertices);
        // Vertices are a flat list of x, y, so a triangle takes 6 numbers. A shorter list encloses
        // no area, and an odd one would leave an x without its y.
        if (count < 6 || count % 2 != 0)
        {
            return Fail(where + ": needs at least three x, y pairs");
        }
        attachment->vertices.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            attachment->vertices[i] =
                static_cast<float>(json_object_get_double(json_object_array_get_idx(vertices, i))) *
                json_->scale;
        }
        // Counts single numbers, not points: 4 points give 8.
        attachment->worldVerticesLength = static_cast<int>(count);
        return true;
    }

    // One attachment of a skin; sets *made (null for a kind that is not built).
    bool ReadAttachment(Json* item, spSkin* skin, const std::string& slotName,
                        const std::string& name, spAttachment** made)
    {
        *made = nullptr;
        // Prefix of the error texts, naming the slot and the attachment at fault.
        const std::string where = "attachment " + slotName + "/" + name;
        const char* typeName = Text(item, "type");
        // A missing type means a region, and a missing path means that the image has the
        // attachment's name. A path of its own lets attachments with different names use one
        // image.
        const std::string type = typeName != nullptr ? typeName : "region";
        const char* pathText = Text(item, "path");
        const std::string path = pathText != nullptr ? pathText : name;
        spAttachmentLoader* loader = json_->attachmentLoader;
        if (type == "region")
        {
            // The cast relies on the loader building the kind that was asked for. A null answer
            // ends the read with the loader's error text.
            auto* region = static_cast<spRegionAttachment*>(spAttachmentLoader_createAttachment(
                loader, skin, SP_ATTACHMENT_REGION, name.c_str(), path.c_str()));
            if (region == nullptr)
            {
                return Fail(where + ": " + loader->error);
            }
            *made = region;
            // Positions and sizes follow the import scale, while the rotation and the scale
            // factors have no length unit and stay as they are. At scale 0.5 a width of 100
            // becomes 50.
            region->x = Number(item, "x", 0.0f) * json_->scale;
            region->y = Number(item, "y", 0.0f) * json_->scale;
            region->rotation = Number(item, "rotation", 0.0f);
            region->scaleX = Number(item, "scaleX", 1.0f);
            region->scaleY = Number(item, "scaleY", 1.0f);
            region->width = Number(item, "width", 32.0f) * json_->scale;
            region->height = Number(item, "height", 32.0f) * json_->scale;
            if (const char* color = Text(item, "color");
                color != nullptr && !ParseColor(color, &region->color))
            {
                return Fail(where + ": bad colour");
            }
            // Must come after the fields above, because the corner offsets are computed from them.
            spRegionAttachment_updateOffset(region);
            return true;
        }
        if (type == "mesh")
        {
            Json* uvs = Member(item, "uvs");
            Json* vertices = Member(item, "vertices");
            // Equal lengths mean plain vertices with one x, y pair for each u, v pair: a mesh of 4
            // points has 8 numbers in both.
            if (ArrayLength(vertices) != ArrayLength(uvs))
            {
                // Weighted vertices carry bone lists, so their array is longer than the UVs.
                Ignore("weighted meshes");
                // Returns before anything is created, so *made stays null and the caller adds no
                // attachment. The read goes on.
                return true;
            }
            auto* mesh = static_cast<spMeshAttachment*>(spAttachmentLoader_createAttachment(
                loader, skin, SP_ATTACHMENT_MESH, name.c_str(), path.c_str()));
            if (mesh == nullptr)
            {
                return Fail(where + ": " + loader->error);
            }
            *made = mesh;
            if (!ReadVertices(item, mesh, where))
            {
                return false;
            }
            // As many numbers as there are in the vertex list, which the length test above has
            // shown.
            mesh->regionUVs.resize(ArrayLength(uvs));
            for (size_t i = 0; i < mesh->regionUVs.size(); ++i)
            {
                mesh->regionUVs[i] =
                    static_cast<float>(json_object_get_double(json_object_array_get_idx(uvs, i)));
            }
            // Needs regionUVs filled: it maps them from the attachment's own image to its place on
            // the atlas page.
            spMeshAttachment_updateUVs(mesh);
            Json* triangles = Member(item, "triangles");
            const size_t indexCount = ArrayLength(triangles);
            if (indexCount == 0 || indexCount % 3 != 0)
            {
                return Fail(where + ": the triangle list must hold whole triangles");
            }
            // Two numbers make one vertex, so with 8 numbers the valid indices are 0 to 3.
            // Checking here keeps later use of the triangles inside the vertex list.
            const int vertexCount = mesh->worldVerticesLength / 2;
            for (size_t i = 0; i < indexCount; ++i)
            {
                const int64_t index =
                    json_object_get_int64(json_object_array_get_idx(triangles, i));
                if (index < 0 || index >= vertexCount)
                {
                    return Fail(where + ": triangle index out of range");
                }
                mesh->triangles.push_back(static_cast<unsigned short>(index));
            }
            if (const char* color = Text(item, "color");
                color != nullptr && !ParseColor(color, &mesh->color))
            {
                return Fail(where + ": bad colour");
            }
            return true;
        }
        if (type == "boundingbox" || type == "clipping")
        {
            // Both kinds are plain polygons, so they share the vertex reading. They show no image,
            // hence the null path.
            const spAttachmentType kind =
                type == "boundingbox" ? SP_ATTACHMENT_BOUNDING_BOX : SP_ATTACHMENT_CLIPPING;
            auto* vertexAttachment = static_cast<spVertexAttachment*>(
                spAttachmentLoader_createAttachment(loader, skin, kind, name.c_str(), nullptr));
            *made = vertexAttachment;
            if (!ReadVertices(item, vertexAttachment, where))
            {
                return false;
            }
            if (kind == SP_ATTACHMENT_CLIPPING)
            {
                if (const char* end = Text(item, "end"))
                {
                    // All slots are known by now, so the end slot may stand anywhere in the slot
                    // list. Without an "end" member the field is left alone.
                    spSlotData* endSlot = spSkeletonData_findSlot(data_, end);
                    if (endSlot == nullptr)
                    {
                        return Fail(where + ": end slot not found: " + end);
                    }
                    // The cast holds because this branch is reached only for the clipping kind.
                    static_cast<spClippingAttachment*>(vertexAttachment)->endSlot = endSlot;
                }
            }
            return true;
        }
        if (type == "linkedmesh" || type == "path" || type == "point")
        {
            // Known kinds that are not built are noted and left out, and the read goes on. A type
            // that is not known at all is a fault.
            Ignore(type + " attachments");
            return true;
        }
        return Fail(where + ": unknown attachment type " + type);
    }

    bool ReadSkins(Json* skins)
    {
        const size_t count = ArrayLength(skins);
        for (size_t i = 0; i < count; ++i)
        {
            Json* item = json_object_array_get_idx(skins, i);
            const char* name = Text(item, "name");
            if (name == nullptr)
            {
                return Fail("skin " + std::to_string(i) + " has no name");
            }
            spSkin* skin = spSkin_create(name);
            // In the data before its attachments are read, so a fault in one of them still leaves
            // the skin to be disposed with the rest.
            data_->skins.push_back(skin);
            Json* slots = Member(item, "attachments");
            if (slots != nullptr && json_object_is_type(slots, json_type_object))
            {
                json_object_object_foreach(slots, slotName, attachments)
                {
                    spSlotData* slot = spSkeletonData_findSlot(data_, slotName);
                    if (slot == nullptr)
                    {
                        // An unknown slot ends the whole read, while a slot entry that is not an
                        // object is just passed over below.
                        return Fail(std::string("skin ") + name + ": slot not found: " + slotName);
                    }
                    if (!json_object_is_type(attachments, json_type_object))
                    {
                        continue;
                    }
                    json_object_object_foreach(attachments, attachmentName, attachmentItem)
                    {
                        spAttachment* made = nullptr;
                        const bool ok =
                            ReadAttachment(attachmentItem, skin, slotName, attachmentName, &made);
                        // Registered before the result is tested. An attachment that was created
                        // but failed later, for example on its triangles, then belongs to the skin
                        // and is released with it.
                        if (made != nullptr)
                        {
                            spSkin_setAttachment(skin, slot->index, attachmentName, made);
                        }
                        if (!ok)
                        {
                            return false;
                        }
                    }
                }
            }
        }
        // The default skin first.
        auto found = std::find_if(data_->skins.begin(), data_->skins.end(),
                                  [](const spSkin* s) { return s->name == "default"; });
        // Without a skin named "default" the first one listed takes its place.
        if (found == data_->skins.end())
        {
            found = data_->skins.begin();
        }
        if (found != data_->skins.end())
        {
            // Moves the found skin to the front and keeps the order of the others: a, b, default,
            // c becomes default, a, b, c. A skeleton without skins skips this and gets no default
            // skin set here.
            std::rotate(data_->skins.begin(), found, found + 1);
            data_->defaultSkin = data_->skins.front();
        }
        return true;
    }

    bool ReadEvents(Json* events)
    {
        const size_t count = ArrayLength(events);
        for (size_t i = 0; i < count; ++i)
        {
            Json* item = json_object_array_get_idx(events, i);
            const char* name = Text(item, "name");
            if (name == nullptr)
            {
                return Fail("event " + std::to_string(i) + " has no name");
            }
            spEventData* event = New<spEventData>();
            data_->events.push_back(event);
            event->name = name;
            // The number passes through a float, so whole values are exact up to 16777216.
            event->intValue = static_cast<int>(Number(item, "int", 0.0f));
            event->floatValue = Number(item, "float", 0.0f);
            if (const char* text = Text(item, "string"))
            {
                event->stringValue = text;
                // Separates an event with an empty text from one without any text.
                event->hasString = true;
            }
        }
        return true;
    }

    // Keys of one timeline: times ascending, values of the given width read by the getter.
    template <class ReadKey>
    bool ReadKeys(Json* keys, spTimeline* timeline, const std::string& where, ReadKey readKey)
    {
        const size_t count = ArrayLength(keys);
        // Starts below zero so that the first key can be at time 0. Equal times pass; only a step
        // back or a negative time is refused.
        float last = -1.0f;
        for (size_t i = 0; i < count; ++i)
        {
            Json* key = json_object_array_get_idx(keys, i);
            const float time = Number(key, "time", 0.0f);
            if (time < last || time < 0.0f)
            {
                return Fail(where + ": key times must not go back");
            }
            last = time;
            // The time and the stepped flag are added before the getter runs, so the getter can
            // read its own key's time from the end of the list. Each getter must add one entry of
            // its width for a key, or the lists no longer match.
            timeline->times.push_back(time);
            const char* curve = Text(key, "curve");
            // Just the word "stepped" counts. A missing curve, or one given as numbers, is not
            // stepped.
            timeline->stepped.push_back(curve != nullptr && std::strcmp(curve, "stepped") == 0);
            if (!readKey(key))
            {
                return false;
            }
            // Collects the latest key time over all the timelines of the current animation.
            duration_ = std::max(duration_, time);
        }
        return true;
    }

    // The timeline joins the animation at once, so it is disposed with the rest if a key turns out
    // bad. The index is that of the bone or slot it drives.
    spTimeline* AddTimeline(spAnimation* animation, spTimelineType type, int index)
    {
        spTimeline* timeline = New<spTimeline>();
        timeline->type = type;
        timeline->index = index;
        animation->timelines.push_back(timeline);
        return timeline;
    }

    bool ReadBoneTimelines(spAnimation* animation, Json* bones)
    {
        if (bones == nullptr || !json_object_is_type(bones, json_type_object))
        {
            return true;
        }
        json_object_object_foreach(bones, boneName, kinds)
        {
            const spBoneData* bone = spSkeletonData_findBone(data_, boneName);
            if (bone == nullptr)
            {
                return Fail("animation " + animation->name + ": bone not found: " + boneName);
            }
            // One kind of bone timeline: its member name, its type and the value for a missing x
            // or y. That value is 1 for scale and 0 for the others, so a key without values
            // changes nothing.
            struct Kind
            {
                const char* key;
                spTimelineType type;
                float fallback;
            };
            static const Kind kKinds[] = {{"rotate", SP_TIMELINE_ROTATE, 0.0f},
                                          {"translate", SP_TIMELINE_TRANSLATE, 0.0f},
                                          {"scale", SP_TIMELINE_SCALE, 1.0f},
                                          {"shear", SP_TIMELINE_SHEAR, 0.0f}};
            for (const Kind& kind : kKinds)
            {
                Json* keys = Member(kinds, kind.key);
                // Kinds without keys get no timeline, so every bone timeline has at least one key
                // unless the read fails.
                if (ArrayLength(keys) == 0)
                {
                    continue;
                }
                spTimeline* timeline = AddTimeline(animation, kind.type, bone->index);
                // Only translations are lengths and follow the import scale; angles, scale factors
                // and shears do not.
                const float scale = kind.type == SP_TIMELINE_TRANSLATE ? json_->scale : 1.0f;
                const bool ok =
                    ReadKeys(keys, timeline, "animation " + animation->name, [&](Json* key) {
                        // A rotate key stores one value and the other kinds store two, so key i of
                        // a translate timeline begins at value 2 * i.
                        if (kind.type == SP_TIMELINE_ROTATE)
                        {
                            timeline->values.push_back(Number(key, "angle", 0.0f));
                        }
                        else
                        {
                            timeline->values.push_back(Number(key, "x", kind.fallback) * scale);
                            timeline->values.push_back(Number(key, "y", kind.fallback) * scale);
                        }
                        return true;
                    });
                if (!ok)
                {
                    return false;
                }
            }
        }
        return true;
    }

    bool ReadSlotTimelines(spAnimation* animation, Json* slots)
    {
        if (slots == nullptr || !json_object_is_type(slots, json_type_object))
        {
            return true;
        }
        json_object_object_foreach(slots, slotName, kinds)
        {
            const spSlotData* slot = spSkeletonData_findSlot(data_, slotName);
            if (slot == nullptr)
            {
                return Fail("animation " + animation->name + ": slot not found: " + slotName);
            }
            const std::string where = "animation " + animation->name;
            // Attachment and colour keys of one slot go into separate timelines, each with its own
            // times.
            if (Json* keys = Member(kinds, "attachment"); ArrayLength(keys) > 0)
            {
                spTimeline* timeline = AddTimeline(animation, SP_TIMELINE_ATTACHMENT, slot->index);
                if (!ReadKeys(keys, timeline, where, [&](Json* key) {
                        const char* name = Text(key, "name");
                        // A key without a name still adds an empty one, so that names stays in
                        // step with times.
                        timeline->names.emplace_back(name != nullptr ? name : "");
                        return true;
                    }))
                {
                    return false;
                }
            }
            if (Json* keys = Member(kinds, "color"); ArrayLength(keys) > 0)
            {
                spTimeline* timeline = AddTimeline(animation, SP_TIMELINE_COLOR, slot->index);
                if (!ReadKeys(keys, timeline, where, [&](Json* key) {
                        spColor color;
                        const char* text = Text(key, "color");
                        if (text != nullptr && !ParseColor(text, &color))
                        {
                            return Fail(where + ": bad colour key");
                        }
                        // Four values for each key: the colour of key i begins at value 4 * i.
                        timeline->values.insert(timeline->values.end(),
                                                {color.r, color.g, color.b, color.a});
                        return true;
                    }))
                {
                    return false;
                }
            }
        }
        return true;
    }

    bool ReadEventTimeline(spAnimation* animation, Json* keys)
    {
        if (ArrayLength(keys) == 0)
        {
            return true;
        }
        // Events belong to the whole animation and not to a bone or slot, so the index is 0. An
        // animation gets one such timeline at most.
        spTimeline* timeline = AddTimeline(animation, SP_TIMELINE_EVENT, 0);
        const std::string where = "animation " + animation->name;
        return ReadKeys(keys, timeline, where, [&](Json* key) {
            const char* name = Text(key, "name");
            spEventData* data = nullptr;
            // The search does not stop at a match, so of two events with the same name the later
            // one is used.
            for (spEventData* candidate : data_->events)
            {
                if (name != nullptr && candidate->name == name)
                {
                    data = candidate;
                }
            }
            if (data == nullptr)
            {
                return Fail(where + ": event not found: " + (name != nullptr ? name : ""));
            }
            spEvent* event = New<spEvent>();
            timeline->events.push_back(event);
            event->data = data;
            // ReadKeys has just added this key's time, so the last entry is the right one.
            event->time = timeline->times.back();
            // The key's own values replace the event's defaults. With a default of 3, a key
            // without "int" carries 3 and a key with 7 carries 7.
            event->intValue =
                static_cast<int>(Number(key, "int", static_cast<float>(data->intValue)));
            event->floatValue = Number(key, "float", data->floatValue);
            // Without a text of its own the key keeps hasString unset, and the animation event
            // listener then takes the text from the event's data.
            if (const char* text = Text(key, "string"))
            {
                event->stringValue = text;
                event->hasString = true;
            }
            return true;
        });
    }

    bool ReadAnimations(Json* animations)
    {
        const size_t count = ArrayLength(animations);
        for (size_t i = 0; i < count; ++i)
        {
            Json* item = json_object_array_get_idx(animations, i);
            const char* name = Text(item, "name");
            if (name == nullptr)
            {
                return Fail("animation " + std::to_string(i) + " has no name");
            }
            spAnimation* animation = New<spAnimation>();
            data_->animations.push_back(animation);
            animation->name = name;
            // Reset for each animation, since ReadKeys only ever raises it.
            duration_ = 0.0f;
            if (!ReadBoneTimelines(animation, Member(item, "bones")) ||
                !ReadSlotTimelines(animation, Member(item, "slots")) ||
                !ReadEventTimeline(animation, Member(item, "events")))
            {
                return false;
            }
            // Noted but not built: the meshes of such an animation move with their bones but do
            // not change shape.
            if (Member(item, "deform") != nullptr)
            {
                Ignore("deform timelines");
            }
            for (const char* constraint : {"ik", "transform", "path"})
            {
                if (Member(item, constraint) != nullptr)
                {
                    Ignore(std::string(constraint) + " constraints");
                }
            }
            // The duration is the time of the last key: timelines ending at 0.5, 1.2 and 0.8 give
            // 1.2. An animation without keys lasts 0 seconds.
            animation->duration = duration_;
        }
        return true;
    }

    spSkeletonJson* json_;
    spSkeletonData* data_;
    // Latest key time of the animation being read, in seconds.
    float duration_ = 0.0f;
};

}  // namespace

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas)
{
    spSkeletonJson* json = New<spSkeletonJson>();
    if (json != nullptr)
    {
        // The loader finds images in the given atlas. It belongs to the reader object and goes
        // with it, while the atlas stays with the caller.
        json->attachmentLoader = spAtlasAttachmentLoader_create(atlas);
    }
    return json;
}

spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* json, const char* text)
{
    // Cleared first, so that both texts describe this read and not an earlier one made with the
    // same object.
    json->error.clear();
    json->ignored.clear();
    if (text == nullptr)
    {
        json->error = "no skeleton text";
        return nullptr;
    }
    JsonDocument document;
    json_tokener* tokener = json_tokener_new();
    if (tokener == nullptr)
    {
        json->error = "out of memory";
        return nullptr;
    }
    document.root = json_tokener_parse_ex(tokener, text, static_cast<int>(std::strlen(text)));
    // The error and the offset are kept in the tokener, so they are read before it is freed. The
    // parsed root does not depend on the tokener and stays valid.
    const json_tokener_error parseError = json_tokener_get_error(tokener);
    const size_t offset = json_tokener_get_parse_end(tokener);
    json_tokener_free(tokener);
    // Text that breaks off inside a value gives a "continue" state and not success, so it is
    // refused here too.
    if (document.root == nullptr || parseError != json_tokener_success)
    {
        json->error = std::string("Invalid JSON: ") + json_tokener_error_desc(parseError) +
                      " at offset " + std::to_string(offset);
        return nullptr;
    }
    // Belongs to this function until it is returned; then the caller has to dispose it.
    spSkeletonData* data = New<spSkeletonData>();
    Reader reader(json, data);
    if (!reader.Read(document.root))
    {
        // Releases everything read before the fault, so the caller never sees a partly filled
        // skeleton. The reason stays in json->error.
        spSkeletonData_dispose(data);
        return nullptr;
    }
    json->ignored = reader.ignored;
    return data;
}

void spSkeletonJson_dispose(spSkeletonJson* json)
{
    if (json == nullptr)
    {
        return;
    }
    // The loader is reached through the object, so it has to go first. Skeleton data already read
    // is not touched.
    spAttachmentLoader_dispose(json->attachmentLoader);
    Delete(json);
}
