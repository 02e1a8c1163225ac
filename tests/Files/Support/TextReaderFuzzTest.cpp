// A bounded fuzz run of the six text readers: random texts and mutations of real texts (digits
// changed, counts replaced by boundary values, pieces cut out or repeated) for about two seconds.
// A reader must never touch memory outside its structure (run it under the sanitizers), must
// leave the structure as it was when it refuses a text, and must leave one that writes again.
#include "DSTestSupport.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace text_reader_fuzz_test
{

using namespace dstest;

namespace
{

constexpr auto kBudget = std::chrono::seconds(2);

// Turns a writer's result into a std::string that outlives the StreamText. A null result becomes
// an empty string, so two results can be compared without a null check.
std::string Written(StreamText text)
{
    return text != nullptr ? text.get() : "";
}

// Real texts of every family, with strings, nested arrays, every kind and dequeued slots.
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    Held text("seed text");
    RefDynamicArrayOfRValue* inner = CreateArrayObject();
    // Only element 1 is set below, so the array text also carries an element nobody assigned.
    inner->Grow(2);
    *inner->ElementAt(1) = Int64(99);
    RefDynamicArrayOfRValue* outer = CreateArrayObject();
    outer->Grow(2);
    *outer->ElementAt(0) = Array(inner);
    // Counts the reference that slot 0 of outer now holds on inner.
    inner->IncRef();
    const RValue values[] = {Real(1.5), *text.get(), Array(outer), Int32(-4), Bool(false)};

    CDS_List list;
    CDS_Stack stack;
    CDS_Queue queue;
    CDS_Priority priority;
    CDS_Map map;
    CDS_Grid grid(3, 2);
    for (const RValue& v : values)
    {
        list.Add(&v);
        stack.Push(&v);
        queue.Enqueue(&v);
        // Each entry gets the same priority, Real(1.5), so the seed is a queue made up of ties.
        priority.Add(&v, &values[0]);
        // Each value is its own key, so strings, arrays and numbers turn up on the key side too.
        map.Add(&v, &v);
        grid.StoreCell(grid.Cell(1, 1), &v);
    }
    RValue out{};
    // Taking one value out after five were added gives the queue's text its dequeued slot. The
    // value now belongs to out and has to be freed here.
    queue.Dequeue(&out);
    FreeValue(&out);
    seeds.push_back(Written(list.WriteToString()));
    seeds.push_back(Written(stack.WriteToString()));
    seeds.push_back(Written(queue.WriteToString()));
    seeds.push_back(Written(priority.WriteToString()));
    seeds.push_back(Written(map.WriteToString()));
    seeds.push_back(Written(grid.WriteToString()));
    seeds.push_back("3:61:62,0:3FF0000000000000:4000000000000000,1:6162:");
    return seeds;
}

// One reader run on a fresh structure holding one value: a refused text leaves it as it was.
struct Reader
{
    const char* name;
    std::function<void(const std::string& text, bool legacy)> run;
};

// Compares the structure through its written text, so a refused read that changed a value, a count
// or the order shows up. T must have a default constructor and a reader that takes the legacy
// flag, which is why the grid and the map have checks of their own below.
template <typename T>
void CheckRead(T& structure, const std::string& text, bool legacy)
{
    const std::string before = Written(structure.WriteToString());
    if (!structure.ReadFromString(text.c_str(), legacy))
    {
        EXPECT_EQ(Written(structure.WriteToString()), before) << "refused: " << text;
        return;
    }
    // What was read writes a text that reads again.
    const std::string after = Written(structure.WriteToString());
    // The second read always passes false for legacy: its text comes from WriteToString, whatever
    // form the input had.
    T again;
    EXPECT_TRUE(again.ReadFromString(after.c_str(), false)) << text;
}

// Each call of run builds its own structure, so no text sees what an earlier one left behind. The
// lambdas capture one by value because they outlive this function.
std::vector<Reader> Readers()
{
    const RValue one = Real(1);
    return {
        {"list",
         [one](const std::string& t, bool legacy) {
             CDS_List s;
             s.Add(&one);
             CheckRead(s, t, legacy);
         }},
        {"stack",
         [one](const std::string& t, bool legacy) {
             CDS_Stack s;
             s.Push(&one);
             CheckRead(s, t, legacy);
         }},
        {"queue",
         [one](const std::string& t, bool legacy) {
             CDS_Queue s;
             s.Enqueue(&one);
             CheckRead(s, t, legacy);
         }},
        {"priority",
         [one](const std::string& t, bool legacy) {
             CDS_Priority s;
             s.Add(&one, &one);
             CheckRead(s, t, legacy);
         }},
        {"grid",
         [one](const std::string& t, bool legacy) {
             // The grid is built with a size, so CheckRead cannot make its second one; only the
             // refusal is checked here.
             CDS_Grid s(1, 1);
             s.StoreCell(s.Cell(0, 0), &one);
             const std::string before = Written(s.WriteToString());
             if (!s.ReadFromString(t.c_str(), legacy))
             {
                 EXPECT_EQ(Written(s.WriteToString()), before) << t;
             }
         }},
        {"map",
         [](const std::string& t, bool) {
             // The map starts empty, so a refusal must leave it with size 0. Its reader has no
             // legacy flag, and the argument goes unused.
             CDS_Map s;
             if (s.ReadFromString(t.c_str()))
             {
                 // The text is dropped: the call is there so that writing walks everything just
                 // read.
                 Written(s.WriteToString());
             }
             else
             {
                 EXPECT_EQ(s.Size(), 0) << t;
             }
         }},
    };
}

// Makes one to four edits on its own copy of the text. An edit can leave nothing, and the loop
// then ends, since random() % 0 would be undefined.
std::string Mutate(std::string text, std::mt19937& random)
{
    static const char* const kBoundaries[] = {"00000080", "FFFFFFFF", "FFFFFF7F", "00000040",
                                              "01000000", "00000000", "10000000"};
    static const char kDigits[] = "0123456789ABCDEFabcdef:,G";
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e)
    {
        const size_t at = random() % text.size();
        switch (random() % 5)
        {
            case 0:
                // The minus 1 keeps the array's closing zero byte out of the choice.
                text[at] = kDigits[random() % (sizeof kDigits - 1)];
                break;
            case 1:
                // Replaces the 8-digit group that holds at. In a text of 14 characters, at = 13
                // gives start 8 and min(8, 6) = 6 characters replaced by 8, so the text grows to
                // 16.
                text.replace(at - at % 8, std::min<size_t>(8, text.size() - (at - at % 8)),
                             kBoundaries[random() % 7]);
                break;
            case 2:
                text.erase(at, random() % 16);
                break;
            case 3:
                text.insert(at, text.substr(at, random() % 24));
                break;
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

}  // namespace

TEST_F(DataStructures, TextReadersSurviveRandomAndMutatedTexts)
{
    const std::vector<std::string> seeds = Seeds();
    const std::vector<Reader> readers = Readers();
    // A new seed for each run; the trace prints it with a failure, and putting it here in place of
    // the random one repeats the same sequence of texts.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const auto end = std::chrono::steady_clock::now() + kBudget;
    int64_t runs = 0;
    // Stops after the first round with a failure, so the output is not flooded by later texts.
    while (std::chrono::steady_clock::now() < end && !HasFailure())
    {
        std::string text;
        // About one round in eight uses plain hex digits, 0 to 95 of them; the others start from a
        // real text.
        if (random() % 8 == 0)
        {
            const size_t length = random() % 96;
            for (size_t i = 0; i < length; ++i)
            {
                text += "0123456789ABCDEF"[random() % 16];
            }
        }
        else
        {
            text = Mutate(seeds[random() % seeds.size()], random);
        }
        for (const Reader& reader : readers)
        {
            SCOPED_TRACE(reader.name);
            reader.run(text, random() % 4 == 0);
        }
        ++runs;
    }
    // Guards against a run that passes because it hardly tried anything.
    EXPECT_GT(runs, 100);
}

}  // namespace text_reader_fuzz_test
