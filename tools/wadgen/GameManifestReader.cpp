/*
 * Turns the manifest text into typed records and accepts it only if each line is well formed and
 * the records agree with one another. A first pass cuts the text into lines, splits a line into
 * words and hands it to the reader for its first word, which fills a new record and checks what
 * can be judged from that line alone. A second pass then checks names, indices and references
 * across records, so a record may refer to one that stands further down. The first failure ends
 * the run: it writes one message with its line number to the shared error string and returns
 * false.
 */
#include "wadgen/GameManifestReader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace wadgen
{

namespace
{

// For this event type the event number holds the index of the other object, not a subtype. That is
// why it is exempt from the limit of 255 and is looked up among the objects instead.
constexpr int32_t kManifestCollision = 4;
constexpr int32_t kManifestCreate = 0;
constexpr int32_t kManifestPreCreate = 14;
// The highest event type accepted, itself included, as the test uses >. It equals PreCreate, so 14
// passes and 15 fails.
constexpr int32_t kManifestEventTypeLimit = 14;
// A gap inside the accepted range: 10 and 12 pass as event types, 11 is refused.
constexpr int32_t kManifestUnusedEventType = 11;
// This limit is exclusive, unlike the one for types: 255 passes and 256 fails.
constexpr int32_t kManifestEventNumberLimit = 256;
constexpr int32_t kManifestFirstInstanceId = 100000;
// The leftmost (and topmost) position a placed instance may stand at.
constexpr int32_t kManifestLowestPosition = -100000;

// One line of the manifest, split into its words; failures are written with the line number.
class ManifestLine
{
public:
    // The words are views into the text, not copies, so they are valid only as long as the
    // caller's buffer lives. The error string is borrowed too and must not be null, since fail
    // writes to it without a test.
    ManifestLine(std::string_view text, size_t number, std::string* error)
        : number_(number), error_(error)
    {
        size_t start = 0;
        // The test is <= so that a space at the end yields a last empty word: "a " gives "a" and
        // "", which expectWords then refuses. It also means that even an empty text gives one
        // word, so word(0) exists for any line.
        while (start <= text.size())
        {
            size_t end = text.find(' ', start);
            if (end == std::string_view::npos)
            {
                end = text.size();
            }
            words_.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    // There is no bounds check here, nor in integer and flag, so a reader must call expectWords
    // before it asks for any word after the first.
    std::string_view word(size_t i) const { return words_[i]; }
    size_t count() const { return words_.size(); }
    size_t number() const { return number_; }

    // Returns false in every case, so that a caller can write the message and give up in one
    // return statement. A later failure would overwrite the message, which is why the readers stop
    // at the first one.
    bool fail(const std::string& what) const
    {
        *error_ = "game manifest line " + std::to_string(number_) + ": " + what;
        return false;
    }

    bool expectWords(size_t count) const
    {
        if (words_.size() != count)
        {
            return fail(std::string(words_[0]) + " record has " + std::to_string(words_.size()) +
                        " words, not " + std::to_string(count));
        }
        // Two spaces in a row would shift the fields after them. The count alone can miss that
        // when another word is absent, so empty words are refused as well. A field without a value
        // is therefore written as "-" or -1, not left blank.
        for (const std::string_view w : words_)
        {
            if (w.empty())
            {
                return fail("empty word (two spaces, or a space at the end)");
            }
        }
        return true;
    }

    // Word i as an integer of at least `low`; the field name is for the message.
    bool integer(size_t i, const char* field, int32_t low, int32_t* out) const
    {
        const std::string_view w = words_[i];
        int32_t value = 0;
        // from_chars takes no leading space or plus sign and does not depend on the locale. A
        // number beyond 32 bits sets ec, so 3000000000 gets the same message as a word that is no
        // number.
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        // The end must be reached too: "12a" parses as 12 but stops before the "a", and is refused
        // here.
        if (ec != std::errc{} || end != w.data() + w.size())
        {
            return fail(std::string(field) + " \"" + std::string(w) + "\" is not a whole number");
        }
        // The output is written only after this test, so a refused word leaves the caller's field
        // as it was.
        if (value < low)
        {
            return fail(std::string(field) + " " + std::to_string(value) + " is below " +
                        std::to_string(low));
        }
        *out = value;
        return true;
    }

    // Stricter than integer: "01" or "true" is refused, not just values other than 0 and 1.
    bool flag(size_t i, const char* field, bool* out) const
    {
        const std::string_view w = words_[i];
        if (w != "0" && w != "1")
        {
            return fail(std::string(field) + " \"" + std::string(w) + "\" is not 0 or 1");
        }
        *out = w == "1";
        return true;
    }

private:
    std::vector<std::string_view> words_;
    size_t number_;
    std::string* error_;
};

// The count is checked first because the calls below index the words directly. The && chain then
// stops at the first bad field, so the message names that one. For parent, sprite and mask -1
// means none, while depth may be any 32-bit value, negative ones included.
bool readManifestObject(const ManifestLine& line, ManifestObject* o)
{
    if (!line.expectWords(10))
    {
        return false;
    }
    o->name = line.word(2);
    return line.integer(1, "object index", 0, &o->index) &&
           line.integer(3, "parent", -1, &o->parent) && line.integer(4, "sprite", -1, &o->sprite) &&
           line.integer(5, "mask", -1, &o->mask) &&
           line.integer(6, "depth", std::numeric_limits<int32_t>::min(), &o->depth) &&
           line.flag(7, "visible", &o->visible) && line.flag(8, "solid", &o->solid) &&
           line.flag(9, "persistent", &o->persistent);
}

bool readManifestRoom(const ManifestLine& line, ManifestRoom* r)
{
    if (!line.expectWords(3) || !line.integer(1, "room index", 0, &r->index))
    {
        return false;
    }
    r->name = line.word(2);
    return true;
}

bool readManifestAsset(const ManifestLine& line, ManifestAsset* a)
{
    if (!line.expectWords(4))
    {
        return false;
    }
    static const std::pair<std::string_view, ManifestAssetKind> kinds[] = {
        {"sprite", ManifestAssetKind::Sprite}, {"sound", ManifestAssetKind::Sound},
        {"shader", ManifestAssetKind::Shader}, {"sequence", ManifestAssetKind::Sequence},
        {"curve", ManifestAssetKind::Curve},
    };
    // A linear search over the five words. The match is exact, so "Sprite" with a capital is
    // refused.
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&](const auto& k) { return k.first == line.word(1); });
    if (kind == std::end(kinds))
    {
        return line.fail("asset kind \"" + std::string(line.word(1)) +
                         "\" is none of sprite, sound, shader, sequence, curve");
    }
    a->kind = kind->second;
    if (!line.integer(2, "asset index", 0, &a->index))
    {
        return false;
    }
    // An asset without a name is written "-", since an empty word would be refused. It is stored
    // as an empty name here.
    a->name = line.word(3) == "-" ? std::string_view() : line.word(3);
    return true;
}

// Reads one code row and checks what its kind demands. The row's code must equal its position in
// the list, which lets the later checks use a code directly as an index into the rows.
bool readManifestRow(const ManifestLine& line, int32_t expectedCode, ManifestRow* r)
{
    if (!line.expectWords(9) || !line.integer(1, "row code", 0, &r->code))
    {
        return false;
    }
    // The code is redundant on purpose of this test: after rows 0 and 1 the next must say 2, so a
    // dropped, doubled or swapped row is caught at once and does not shift the codes that scripts
    // and placed instances refer to.
    if (r->code != expectedCode)
    {
        return line.fail("row code " + std::to_string(r->code) + " out of order: rows are " +
                         "numbered from 0 in code order, this one should be " +
                         std::to_string(expectedCode));
    }
    const std::string_view kind = line.word(2);
    // The length is tested as well as the letter, because only kind[0] is looked up: without it
    // "SM" would pass as an S row.
    if (kind.size() != 1 || std::string_view("ESMGRL").find(kind[0]) == std::string_view::npos)
    {
        return line.fail("row kind \"" + std::string(kind) + "\" is none of E, S, M, G, R, L");
    }
    r->kind = kind[0];
    r->name = line.word(3);
    // -1 means that the row has no such value. It passes here for any kind, and the switch below
    // refuses it for the kinds that need the value.
    if (!line.integer(4, "row object", -1, &r->object) ||
        !line.integer(5, "event type", -1, &r->eventType) ||
        !line.integer(6, "event number", -1, &r->eventNumber) ||
        !line.integer(8, "room entry", -1, &r->entry))
    {
        return false;
    }
    r->room = line.word(7) == "-" ? std::string_view() : line.word(7);
    switch (r->kind)
    {
        case 'E':
            if (r->object < 0 || r->eventType < 0 || r->eventNumber < 0)
            {
                return line.fail("event row " + std::string(r->name) +
                                 " needs an object, an event type and an event number");
            }
            if (r->eventType > kManifestEventTypeLimit || r->eventType == kManifestUnusedEventType)
            {
                return line.fail("event row " + std::string(r->name) + ": event type " +
                                 std::to_string(r->eventType) + " is no event of the runner");
            }
            // A collision with object 300 is valid here, while any other event type with number
            // 300 is refused. Whether object 300 exists can be told only once all lines are read.
            if (r->eventType != kManifestCollision && r->eventNumber >= kManifestEventNumberLimit)
            {
                return line.fail("event row " + std::string(r->name) + ": event number " +
                                 std::to_string(r->eventNumber) + " is above 255");
            }
            break;
        case 'R':
            if (r->room.empty() || r->entry < 0)
            {
                return line.fail("room entry row " + std::string(r->name) +
                                 " needs a room and an entry number");
            }
            // A room entry runs in one of two events, so at most two rows can share a room and
            // entry number: one for type 14 and one for type 0.
            if (r->eventType != kManifestPreCreate && r->eventType != kManifestCreate)
            {
                return line.fail("room entry row " + std::string(r->name) +
                                 " is neither PreCreate (14) nor Create (0)");
            }
            break;
        case 'L':  // with no room: a row of the kit, which any room's instances may run
            break;
        // The kinds S, M and G need nothing more. Script records are later checked to point at one
        // of these three.
        default:
            break;
    }
    return true;
}

bool readManifestScript(const ManifestLine& line, ManifestScript* s)
{
    if (!line.expectWords(3) || !line.integer(2, "script code", 0, &s->code))
    {
        return false;
    }
    s->name = line.word(1);
    return true;
}

// A place record comes in three lengths: 6 words for an instance without a position, 9 with x, y
// and layer, and 11 with a scale for x and y as well.
bool readManifestPlace(const ManifestLine& line, ManifestPlace* p)
{
    const bool scaled = line.count() == 11;
    p->placed = line.count() == 9 || scaled;
    // Any other count falls back to 6 for the message: a line of 10 words is neither placed nor
    // scaled and fails with "has 10 words, not 6".
    const size_t words = scaled ? 11 : (p->placed ? 9 : 6);
    // The order matters: the word count comes first, and the position and scale are read only when
    // the length says they are there. Otherwise words past the end would be indexed. Scales are
    // whole numbers from 1 up, so a zero or negative scale is refused.
    if (!line.expectWords(words) || !line.integer(2, "placed object", 0, &p->object) ||
        !line.integer(3, "instance id", kManifestFirstInstanceId, &p->id) ||
        !line.integer(4, "pre-creation code", -1, &p->preCreationCode) ||
        !line.integer(5, "creation code", -1, &p->creationCode) ||
        (p->placed && (!line.integer(6, "x", kManifestLowestPosition, &p->x) ||
                       !line.integer(7, "y", kManifestLowestPosition, &p->y))) ||
        (scaled && (!line.integer(9, "x scale", 1, &p->xscale) ||
                    !line.integer(10, "y scale", 1, &p->yscale))))
    {
        return false;
    }
    p->room = line.word(1);
    if (p->placed)
    {
        p->layer = line.word(8);
    }
    return true;
}

bool readManifestSize(const ManifestLine& line, ManifestRoomSize* s)
{
    if (!line.expectWords(4) || !line.integer(2, "room width", 1, &s->width) ||
        !line.integer(3, "room height", 1, &s->height))
    {
        return false;
    }
    s->room = line.word(1);
    return true;
}

// A tag or a story key becomes a folder or file name of the game folder: no separators, no
// parent folder, no quote or comma that the text files would have to escape.
bool isFileWord(std::string_view word)
{
    return word != "." && word != ".." && word.find_first_of("/\\\",") == std::string_view::npos;
}

bool readManifestTag(const ManifestLine& line, ManifestRoomTag* t)
{
    if (!line.expectWords(3))
    {
        return false;
    }
    t->room = line.word(1);
    t->tag = line.word(2);
    // When the word is refused, fail writes the message and its false becomes the result of the
    // whole expression.
    return isFileWord(t->tag) || line.fail("tag \"" + std::string(t->tag) + "\" is no file name");
}

bool readManifestStory(const ManifestLine& line, ManifestStory* s)
{
    if (!line.expectWords(4))
    {
        return false;
    }
    s->room = line.word(1);
    s->object = line.word(2);
    s->key = line.word(3);
    return isFileWord(s->key) ||
           line.fail("story key \"" + std::string(s->key) + "\" is no file name");
}

// The checks across records, once every line is read; lines[i] is the line number of the
// record, by kind.
struct ManifestRecordLines
{
    // Each list grows in step with the records of its kind, so lines.rows[i] is the line of
    // rows[i]. Blank lines and mixed kinds make the two numbers differ, which is why the line has
    // to be kept.
    std::vector<size_t> objects, rooms, assets, rows, scripts, places, sizes, tags, stories;
};

bool manifestFail(std::string* error, size_t line, const std::string& what)
{
    *error = "game manifest line " + std::to_string(line) + ": " + what;
    return false;
}

// Runs its checks in an order where later ones lean on earlier ones: objects and rooms come first,
// then rows, and then the scripts and placed instances that point at rows. It changes no record,
// so the views held in its sets stay valid throughout.
bool checkManifestRecords(const GameManifestRecords& m, const ManifestRecordLines& lines,
                          std::string* error)
{
    // Maps an object's index to its position in the list. The two can differ, as indices may have
    // gaps and come in any order.
    std::unordered_map<int32_t, size_t> objectAt;
    std::unordered_set<std::string_view> names;
    for (size_t i = 0; i < m.objects.size(); ++i)
    {
        const ManifestObject& o = m.objects[i];
        if (!objectAt.emplace(o.index, i).second)
        {
            return manifestFail(error, lines.objects[i],
                                "object index " + std::to_string(o.index) + " is taken twice");
        }
        if (!names.insert(o.name).second)
        {
            return manifestFail(error, lines.objects[i],
                                "object name " + std::string(o.name) + " is taken twice");
        }
    }
    // A separate loop, since a parent may be listed after its child. It must also finish before
    // the ancestor check, which looks up each parent with operator[]: an unknown index would
    // silently be added there as position 0.
    for (size_t i = 0; i < m.objects.size(); ++i)
    {
        const ManifestObject& o = m.objects[i];
        if (o.parent >= 0 && objectAt.count(o.parent) == 0)
        {
            return manifestFail(error, lines.objects[i],
                                "object " + std::string(o.name) + ": parent " +
                                    std::to_string(o.parent) + " is no object of the manifest");
        }
    }
    for (size_t i = 0; i < m.objects.size(); ++i)
    {
        // A parent chain must end: a loop would make every inherited event run forever.
        const ManifestObject& o = m.objects[i];
        int32_t at = o.parent;
        for (size_t steps = 0; at >= 0; ++steps)
        {
            // The first test finds a loop that leads back to this object, a parent of itself
            // included. The step limit catches a loop further up that never returns to it: with 0
            // under 1, 1 under 2 and 2 under 1, the walk from 0 goes 1, 2, 1, 2 until the limit
            // ends it.
            if (at == o.index || steps > m.objects.size())
            {
                return manifestFail(error, lines.objects[i],
                                    "object " + std::string(o.name) + " is its own ancestor");
            }
            at = m.objects[objectAt[at]].parent;
        }
    }

    std::unordered_set<int32_t> roomIndices;
    std::unordered_set<std::string_view> roomNames;
    for (size_t i = 0; i < m.rooms.size(); ++i)
    {
        if (!roomIndices.insert(m.rooms[i].index).second)
        {
            return manifestFail(
                error, lines.rooms[i],
                "room index " + std::to_string(m.rooms[i].index) + " is taken twice");
        }
        if (!roomNames.insert(m.rooms[i].name).second)
        {
            return manifestFail(error, lines.rooms[i],
                                "room name " + std::string(m.rooms[i].name) + " is taken twice");
        }
    }

    // Indices are counted per kind, so sprite 3 and sound 3 can both exist, but not two sprites 3.
    std::set<std::pair<ManifestAssetKind, int32_t>> assets;
    for (size_t i = 0; i < m.assets.size(); ++i)
    {
        if (!assets.emplace(m.assets[i].kind, m.assets[i].index).second)
        {
            return manifestFail(error, lines.assets[i],
                                "asset index " + std::to_string(m.assets[i].index) +
                                    " is listed twice for its kind");
        }
    }

    std::unordered_set<std::string_view> rowNames;
    std::set<std::tuple<int32_t, int32_t, int32_t>> events;
    // The event type is part of the key, so that one entry can have both its PreCreate and its
    // Create row.
    std::set<std::tuple<std::string_view, int32_t, int32_t>> entries;
    for (size_t i = 0; i < m.rows.size(); ++i)
    {
        const ManifestRow& r = m.rows[i];
        if (!rowNames.insert(r.name).second)
        {
            return manifestFail(error, lines.rows[i],
                                "row name " + std::string(r.name) + " is taken twice");
        }
        if (r.object >= 0 && objectAt.count(r.object) == 0)
        {
            return manifestFail(error, lines.rows[i],
                                "row " + std::string(r.name) + ": object " +
                                    std::to_string(r.object) + " is no object of the manifest");
        }
        if (r.kind == 'E')
        {
            if (r.eventType == kManifestCollision && objectAt.count(r.eventNumber) == 0)
            {
                return manifestFail(error, lines.rows[i],
                                    "row " + std::string(r.name) + ": collision with object " +
                                        std::to_string(r.eventNumber) + ", which is no object");
            }
            // An object can have one handler for a given event type and number. A child may still
            // repeat an event of its parent, since the object is part of the key.
            if (!events.emplace(r.object, r.eventType, r.eventNumber).second)
            {
                return manifestFail(
                    error, lines.rows[i],
                    "row " + std::string(r.name) + ": a second handler of one event");
            }
        }
        if (r.kind == 'R')
        {
            if (roomNames.count(r.room) == 0)
            {
                return manifestFail(error, lines.rows[i],
                                    "row " + std::string(r.name) + ": room " + std::string(r.room) +
                                        " is no room of the manifest");
            }
            if (!entries.emplace(r.room, r.entry, r.eventType).second)
            {
                return manifestFail(
                    error, lines.rows[i],
                    "row " + std::string(r.name) + ": a second row of one room entry");
            }
        }
    }

    std::unordered_set<std::string_view> scriptNames;
    for (size_t i = 0; i < m.scripts.size(); ++i)
    {
        const ManifestScript& s = m.scripts[i];
        // The cast cannot wrap, because the reader has refused codes below 0. This bound must come
        // before the row is looked up.
        if (static_cast<size_t>(s.code) >= m.rows.size())
        {
            return manifestFail(error, lines.scripts[i],
                                "script " + std::string(s.name) + ": code " +
                                    std::to_string(s.code) + " is no row");
        }
        const char kind = m.rows[static_cast<size_t>(s.code)].kind;
        if (kind != 'S' && kind != 'M' && kind != 'G')
        {
            return manifestFail(error, lines.scripts[i],
                                "script " + std::string(s.name) + ": row " +
                                    std::to_string(s.code) +
                                    " is no script, method or script file");
        }
        // Only the names must be unique. Two scripts with different names may point at the same
        // row.
        if (!scriptNames.insert(s.name).second)
        {
            return manifestFail(error, lines.scripts[i],
                                "script name " + std::string(s.name) + " is taken twice");
        }
    }

    // Instance ids are unique over all rooms together, not within one room.
    std::unordered_set<int32_t> placedIds;
    for (size_t i = 0; i < m.places.size(); ++i)
    {
        const ManifestPlace& p = m.places[i];
        const std::string what = "placed instance " + std::to_string(p.id);
        if (roomNames.count(p.room) == 0)
        {
            return manifestFail(error, lines.places[i],
                                what + ": room " + std::string(p.room) + " is no room");
        }
        if (objectAt.count(p.object) == 0)
        {
            return manifestFail(error, lines.places[i],
                                what + ": object " + std::to_string(p.object) + " is no object");
        }
        if (!placedIds.insert(p.id).second)
        {
            return manifestFail(error, lines.places[i], what + " is placed twice");
        }
        for (const int32_t code : {p.preCreationCode, p.creationCode})
        {
            // A code of -1 means none and is skipped. Otherwise the bound is tested first, as the
            // terms after it index the rows. The row must then be of kind R or L and belong to the
            // instance's own room or to no room. Only an L row can have no room, since the reader
            // demands one for R.
            if (code >= 0 && (static_cast<size_t>(code) >= m.rows.size() ||
                              (m.rows[static_cast<size_t>(code)].kind != 'R' &&
                               m.rows[static_cast<size_t>(code)].kind != 'L') ||
                              (m.rows[static_cast<size_t>(code)].room != p.room &&
                               !m.rows[static_cast<size_t>(code)].room.empty())))
            {
                return manifestFail(error, lines.places[i],
                                    what + ": code " + std::to_string(code) +
                                        " is no entry of room " + std::string(p.room));
            }
        }
    }
    for (size_t i = 0; i < m.sizes.size(); ++i)
    {
        if (roomNames.count(m.sizes[i].room) == 0)
        {
            return manifestFail(error, lines.sizes[i],
                                "size of " + std::string(m.sizes[i].room) + ": no room");
        }
    }
    for (size_t i = 0; i < m.tags.size(); ++i)
    {
        if (roomNames.count(m.tags[i].room) == 0)
        {
            return manifestFail(error, lines.tags[i],
                                "tag of " + std::string(m.tags[i].room) + ": no room");
        }
    }
    for (size_t i = 0; i < m.stories.size(); ++i)
    {
        const ManifestStory& s = m.stories[i];
        // A story names its object by name, whereas a placed instance gives its object's index,
        // hence the look into the set of names here.
        if (roomNames.count(s.room) == 0 || names.count(s.object) == 0)
        {
            return manifestFail(error, lines.stories[i],
                                "story text of " + std::string(s.room) + " by " +
                                    std::string(s.object) + ": no such room or object");
        }
    }
    return true;
}

}  // namespace

// The records are cleared first and filled line by line, so after a false result they hold
// whatever was read up to the failure. Use them only when this returns true.
bool readGameManifest(std::string_view text, GameManifestRecords* out, std::string* error)
{
    *out = {};
    ManifestRecordLines lines;
    size_t start = 0;
    size_t number = 0;
    bool header = false;
    // With < a newline at the end of the text starts no further line. An empty text skips the loop
    // and is reported below as a missing header.
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view content = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so the numbers in messages match those of a text editor.
        ++number;
        if (!header)
        {
            // The match is exact and applies to the very first line: a blank line before it, or a
            // carriage return at its end, is refused. At most 40 characters of what was found go
            // into the message.
            if (content != "manifest 1")
            {
                *error = "game manifest line 1: \"manifest 1\" expected, found \"" +
                         std::string(content.substr(0, 40)) + "\"";
                return false;
            }
            header = true;
            continue;
        }
        if (content.empty())
        {
            continue;
        }
        const ManifestLine line(content, number, error);
        const std::string_view kind = line.word(0);
        bool read = false;
        if (kind == "object")
        {
            read = readManifestObject(line, &out->objects.emplace_back());
            lines.objects.push_back(number);
        }
        else if (kind == "room")
        {
            read = readManifestRoom(line, &out->rooms.emplace_back());
            lines.rooms.push_back(number);
        }
        else if (kind == "asset")
        {
            read = readManifestAsset(line, &out->assets.emplace_back());
            lines.assets.push_back(number);
        }
        else if (kind == "row")
        {
            // Taken before emplace_back adds the new row, so the first row expects code 0.
            const auto code = static_cast<int32_t>(out->rows.size());
            read = readManifestRow(line, code, &out->rows.emplace_back());
            lines.rows.push_back(number);
        }
        else if (kind == "script")
        {
            read = readManifestScript(line, &out->scripts.emplace_back());
            lines.scripts.push_back(number);
        }
        else if (kind == "place")
        {
            read = readManifestPlace(line, &out->places.emplace_back());
            lines.places.push_back(number);
        }
        else if (kind == "size")
        {
            read = readManifestSize(line, &out->sizes.emplace_back());
            lines.sizes.push_back(number);
        }
        else if (kind == "tag")
        {
            read = readManifestTag(line, &out->tags.emplace_back());
            lines.tags.push_back(number);
        }
        else if (kind == "story")
        {
            read = readManifestStory(line, &out->stories.emplace_back());
            lines.stories.push_back(number);
        }
        else
        {
            read = line.fail("unknown record \"" + std::string(kind.substr(0, 40)) + "\"");
        }
        if (!read)
        {
            return false;
        }
    }
    if (!header)
    {
        *error = "game manifest: empty (\"manifest 1\" expected)";
        return false;
    }
    // Reached only when each line was read, so the lists of records and of line numbers have equal
    // lengths here. A manifest with just its header passes with no records.
    return checkManifestRecords(*out, lines, error);
}

}  // namespace wadgen
