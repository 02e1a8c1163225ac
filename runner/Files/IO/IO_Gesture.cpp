/*
 * Turns the left-button state of the mouse devices into tap, double tap, drag, flick, pinch and
 * rotate events and runs them on instances. Each Gesture_UpdateAt refreshes the touch tracks, lets
 * the live recognisers post events with their data maps, dispatches those events, and only then
 * drops finished recognisers and starts new ones. One-finger recognisers read the device directly
 * and hand over to one another by appending a successor; two-finger recognisers look up a pair of
 * tracks by id. Recognisers, tracks and posted events are owned by file-level lists, so the order
 * of steps in the update matters.
 */
#include "Files/IO/IO_Gesture.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Graphics/GuiCoordinates.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/ListEvents.h"
#include "Files/Object/CGameObject.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/OsQueries.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace runner
{

namespace
{

// A ring with head equal to tail counts as empty, so 63 samples are usable. With one sample each
// 16 ms they reach back 992 ms, which also bounds the rotateTime that DetectRotate can satisfy.
constexpr int kTrackRing = 64;
// Times are whole microseconds; dividing by this gives seconds.
constexpr double kMicroseconds = 1000000.0;
constexpr float kPairingAngleDegrees = 45.0f;
// In inches, about a tenth of a pixel at 96 dpi. Shorter movement counts as a still finger and is
// not divided by.
constexpr float kNoMovement = 0.001f;
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Times are in microseconds, distances in inches, flickSpeed in inches per second and angles in
// degrees. The built-ins at the end take and return the times in seconds.
struct GestureSettings
{
    int64_t dragTime = 160000;
    float dragDistance = 0.1f;
    float flickSpeed = 2.0f;
    int64_t doubleTapTime = 100000;
    float doubleTapDistance = 0.1f;
    float pinchDistance = 0.1f;
    float pinchAngleTowards = 45.0f;
    float pinchAngleAway = 45.0f;
    float rotateAngle = 5.0f;
    int64_t rotateTime = 160000;
    bool tapCount = true;
};
GestureSettings g_settings;

// Placeholder values until the first update reads the display's; inch distances depend on them.
float g_dpiX = 96.0f;
float g_dpiY = 96.0f;
int64_t (*g_clock)() = nullptr;
// -1 until the first update counts the objects with Gesture events.
int32_t g_handlerObjectCount = -1;
// Ids grow until Gesture_Shutdown. Two-finger recognisers keep track ids instead of pointers,
// because tracks are erased while recognisers may still refer to them.
int32_t g_nextGestureId = 0;
int32_t g_nextTrackId = 0;
// Instances made after this stamp (during a dispatch) take no part in this frame's gestures.
int64_t g_frameStamp = 0;

bool ButtonDown(int device)
{
    return IO_MouseButtonDown(kMouseButtonLeft, device);
}

// Accepts null, so the result of a lookup by id can be passed straight in.
bool Present(const CInstance* instance)
{
    return instance != nullptr &&
           (instance->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated)) == 0 &&
           instance->eventPassStamp <= g_frameStamp;
}

// ---- Touch tracks ------------------------------------------------------------------------------

struct TouchSample
{
    int64_t time = 0;
    int32_t x = 0;
    int32_t y = 0;
    float inchX = 0.0f;
    float inchY = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
};

// One press of one device, from button down to release. start keeps the first sample even after
// the ring has overwritten it, because DetectPinch measures movement from there.
struct TouchTrack
{
    int32_t device = 0;
    int32_t id = 0;
    TouchSample start;
    std::array<TouchSample, kTrackRing> ring{};
    // head is the next slot to write and tail the oldest sample kept.
    int32_t head = 0;
    int32_t tail = 0;
    bool ended = false;
    int64_t endTime = -1;

    bool Empty() const { return head == tail; }
    // Adding kTrackRing - 1 rather than subtracting 1 keeps the remainder from going negative: 0
    // gives 63, and 5 gives 4.
    static int32_t Before(int32_t index) { return (index + kTrackRing - 1) % kTrackRing; }
    const TouchSample* Latest() const { return Empty() ? nullptr : &ring[Before(head)]; }
    // The sample before the latest one; null when there is none.
    const TouchSample* Previous() const
    {
        if (Empty() || Before(head) == tail)
        {
            return nullptr;
        }
        return &ring[Before(Before(head))];
    }

    void AddSample(int64_t time, int32_t x, int32_t y)
    {
        TouchSample s{time, x, y, static_cast<float>(x) / g_dpiX, static_cast<float>(y) / g_dpiY};
        if (const TouchSample* earlier = Latest())
        {
            const double dt = static_cast<double>(time - earlier->time) / kMicroseconds;
            // Two samples with the same time would divide by zero; the velocity then stays 0.
            // Otherwise 4 pixels at 96 dpi in 16000 microseconds are 0.0417 inch in 0.016 s, about
            // 2.6 inches per second.
            if (dt != 0.0)
            {
                s.velocityX = static_cast<float>((s.inchX - earlier->inchX) / dt);
                s.velocityY = static_cast<float>((s.inchY - earlier->inchY) / dt);
            }
        }
        ring[static_cast<size_t>(head)] = s;
        head = (head + 1) % kTrackRing;
        // The ring is full, so the oldest sample is given up. The 64th sample brings head back to
        // 0, tail moves to 1, and 63 samples remain.
        if (head == tail)
        {
            tail = (tail + 1) % kTrackRing;
        }
    }
};

std::vector<std::unique_ptr<TouchTrack>> g_tracks;

TouchTrack* FindTrack(int32_t id)
{
    for (const auto& track : g_tracks)
    {
        if (track->id == id)
        {
            return track.get();
        }
    }
    return nullptr;
}

// ---- Posted events -----------------------------------------------------------------------------

struct GestureEvent
{
    // The list of ids is a copy taken at posting time, so a recogniser may rebuild its own list
    // for a later event in the same frame. The map belongs to this entry until ClearEvents.
    int32_t type = 0;
    int32_t map = -1;
    std::vector<int32_t> instances;
};
std::vector<GestureEvent> g_events;

void ClearEvents()
{
    DsMutex_Lock();
    for (const GestureEvent& event : g_events)
    {
        // Maps stay alive after their dispatch until the next update or shutdown. The lookup skips
        // a handle whose map is already gone by then.
        if (event.map >= 0 && DS_MapGet(event.map) != nullptr)
        {
            DS_MapDestroy(event.map);
        }
    }
    DsMutex_Unlock();
    g_events.clear();
}

void Post(int32_t type, std::span<const DSMapPair> pairs, const std::vector<int32_t>& instances)
{
    g_events.push_back({type, DS_MapCreateFromPairs(pairs), instances});
}

// The room point of a window point through a view record, or through the topmost view under it
// when the view is -1.
void ToRoom(int view, float x, float y, float* roomX, float* roomY)
{
    int rx = 0;
    int ry = 0;
    // The conversion works on whole pixels and the cast drops the fraction: a midpoint of 10.5 is
    // looked up at 10.
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    if (view < 0)
    {
        GR_Window_WindowToRoomUnderPoint(ix, iy, &rx, &ry);
    }
    else
    {
        GR_Window_WindowToRoom(view, ix, iy, &rx, &ry);
    }
    *roomX = static_cast<float>(rx);
    *roomY = static_cast<float>(ry);
}

// The ids of the active instances with Gesture event number subtype whose mask holds the window
// point; appended without duplicates, or replacing the list.
void CollectInstances(int32_t subtype, float x, float y, std::vector<int32_t>* list, bool append)
{
    if (!append)
    {
        list->clear();
    }
    float roomX = 0.0f;
    float roomY = 0.0f;
    // The hit test goes through the topmost view under the point, whatever view the calling
    // recogniser has stored for its event data.
    ToRoom(-1, x, y, &roomX, &roomY);
    for (const int32_t objectIndex : ObjectLists_Get(kEventGesture, subtype))
    {
        CGameObject* object = FindGameObject(objectIndex);
        if (object == nullptr)
        {
            continue;
        }
        for (auto* node = object->instances.First(); node != nullptr; node = node->next)
        {
            CInstance* instance = node->value;
            if (!Present(instance) || !instance->CollisionPoint(roomX, roomY, true))
            {
                continue;
            }
            // One instance may handle several of the subtypes gathered into a list; a second entry
            // would run its event twice.
            if (!append || std::find(list->begin(), list->end(), instance->id) == list->end())
            {
                list->push_back(instance->id);
            }
        }
    }
}

// ---- Recognisers -------------------------------------------------------------------------------

enum GestureKind : int32_t
{
    kKindUndecided = 0,
    kKindTap = 1,
    kKindDoubleTap = 2,
    kKindDrag = 3,
    kKindPinch = 4,
    kKindRotate = 5,
};
// Values above 0 are private to each recogniser class; the update loop looks only for
// kStateFinished.
constexpr int32_t kStateStarted = 0;
constexpr int32_t kStateFinished = -1;

// A recogniser lives from Append until the update in which its state becomes kStateFinished.
// Process runs once per update; OwnsTouch keeps a second undecided recogniser off a busy device,
// while TouchCount and OwnsTrack serve PairTaken.
class CGesture
{
public:
    explicit CGesture(int32_t kind, int64_t now)
        : id(g_nextGestureId++),
          kind(kind),
          state(kStateStarted),
          startTime(now),
          lastUpdateTime(now)
    {}
    // The list deletes recognisers through this base type, so the destructor must be virtual.
    virtual ~CGesture() = default;
    virtual void Process(int64_t now) = 0;
    virtual bool OwnsTouch(int32_t device) const = 0;
    virtual bool OwnsTrack(int32_t trackId) const = 0;
    virtual int32_t TouchCount() const = 0;

    int32_t id;
    int32_t kind;
    // Instance ids, not pointers: an instance may be destroyed between collecting and dispatch,
    // and the id is looked up again there.
    std::vector<int32_t> instances;
    int32_t state;
    int64_t startTime;
    // Set by Gesture_UpdateAt after Process returns, so inside Process it still holds the time of
    // the previous update. The drag relies on that for its release speed.
    int64_t lastUpdateTime;
};

std::vector<std::unique_ptr<CGesture>> g_recognisers;

struct Point
{
    int32_t x = 0;
    int32_t y = 0;
};

// Follows one device. It owns no track, so a one-finger gesture never stops a pinch or rotation
// from starting with the same finger.
class CSingleFingerGesture : public CGesture
{
public:
    CSingleFingerGesture(int32_t kind, int64_t now, int32_t device, Point current, Point start)
        : CGesture(kind, now), device(device), current(current), previous(current), start(start)
    {}
    bool OwnsTouch(int32_t d) const override { return d == device; }
    bool OwnsTrack(int32_t) const override { return false; }
    int32_t TouchCount() const override { return 1; }

protected:
    void Track()
    {
        // On release nothing is updated, so current, previous and delta keep the last movement
        // made with the button down. The drag's flick test needs exactly that.
        if (!ButtonDown(device))
        {
            return;
        }
        previous = current;
        current = {IO_GetMouseX(device), IO_GetMouseY(device)};
        delta = {current.x - previous.x, current.y - previous.y};
        // The first view found is kept for the rest of the gesture, so positions do not jump to
        // another view's room space when the finger crosses a border. While none is found, the
        // search repeats.
        if (view == -1)
        {
            view = GR_Window_FindViewAtPoint(current.x, current.y);
        }
    }
    // Both limits must hold. The distance is the movement since the previous update, not since the
    // press: at 96 dpi the default 0.1 inch is 9.6 pixels, so a step of 9 pixels is still and one
    // of 10 is not. A slow finger stops being still when dragTime runs out.
    bool Still(int64_t now) const
    {
        return now - startTime <= g_settings.dragTime &&
               Gesture_DistanceInches(static_cast<float>(delta.x), static_cast<float>(delta.y)) <=
                   g_settings.dragDistance;
    }
    float DistanceFromStart() const
    {
        return Gesture_DistanceInches(static_cast<float>(current.x - start.x),
                                      static_cast<float>(current.y - start.y));
    }

    // The 20 keys of a single-finger event for the point p and its previous point q, with up to
    // two extra keys after them.
    void PostEvent(int32_t type, Point p, Point q, const char* extraKey = nullptr,
                   double extra = 0.0)
    {
        float rx = 0, ry = 0, qx = 0, qy = 0, sx = 0, sy = 0;
        // The points are converted one by one and the differences taken afterwards, so the diff
        // keys are in the scale of their own space: room, raw window or GUI.
        ToRoom(view, static_cast<float>(p.x), static_cast<float>(p.y), &rx, &ry);
        ToRoom(view, static_cast<float>(q.x), static_cast<float>(q.y), &qx, &qy);
        ToRoom(view, static_cast<float>(start.x), static_cast<float>(start.y), &sx, &sy);
        float gx = 0, gy = 0, gqx = 0, gqy = 0, gsx = 0, gsy = 0;
        Display_RawToGUI(static_cast<float>(p.x), static_cast<float>(p.y), &gx, &gy);
        Display_RawToGUI(static_cast<float>(q.x), static_cast<float>(q.y), &gqx, &gqy);
        Display_RawToGUI(static_cast<float>(start.x), static_cast<float>(start.y), &gsx, &gsy);
        std::vector<DSMapPair> pairs = {
            {"gesture", static_cast<double>(id), nullptr},
            {"touch", static_cast<double>(device), nullptr},
            {"posX", rx, nullptr},
            {"posY", ry, nullptr},
            {"rawposX", static_cast<double>(p.x), nullptr},
            {"rawposY", static_cast<double>(p.y), nullptr},
            {"guiposX", gx, nullptr},
            {"guiposY", gy, nullptr},
            {"diffX", rx - qx, nullptr},
            {"diffY", ry - qy, nullptr},
            {"rawdiffX", static_cast<double>(p.x - q.x), nullptr},
            {"rawdiffY", static_cast<double>(p.y - q.y), nullptr},
            {"guidiffX", gx - gqx, nullptr},
            {"guidiffY", gy - gqy, nullptr},
            {"rawstartposX", static_cast<double>(start.x), nullptr},
            {"rawstartposY", static_cast<double>(start.y), nullptr},
            {"guistartposX", gsx, nullptr},
            {"guistartposY", gsy, nullptr},
            {"viewstartposX", sx, nullptr},
            {"viewstartposY", sy, nullptr},
        };
        if (extraKey != nullptr)
        {
            pairs.push_back({extraKey, extra, nullptr});
        }
        Post(type, pairs, instances);
    }

    // A tap event at p with its tap count; the list is collected afresh there.
    void PostTap(Point p, int32_t count)
    {
        CollectInstances(kGestureTap, static_cast<float>(p.x), static_cast<float>(p.y), &instances,
                         false);
        PostEvent(kGestureTap, p, previous, "tapcount", count);
    }

    // Only marks the recogniser. It is removed after dispatch, so code after this call in the same
    // Process still runs on a live object.
    void Finish() { state = kStateFinished; }

public:
    int32_t device;
    int32_t view = -1;
    Point current;
    Point previous;
    Point start;
    Point delta;
};

// Often called from inside a running Process. The vector may reallocate, but it holds unique_ptrs,
// so the calling recogniser itself does not move.
void Append(std::unique_ptr<CGesture> gesture)
{
    g_recognisers.push_back(std::move(gesture));
}

// Begins at the point of the original press, not where the movement was noticed. Its first Process
// posts the start, later ones post movement, and the one that finds the button up posts the end
// and perhaps a flick.
class CGestureDrag final : public CSingleFingerGesture
{
public:
    CGestureDrag(int64_t now, int32_t device, Point from)
        : CSingleFingerGesture(kKindDrag, now, device, from, from)
    {}

    void Process(int64_t now) override
    {
        Track();
        if (state == kStateStarted)
        {
            const float x = static_cast<float>(start.x);
            const float y = static_cast<float>(start.y);
            // Instances for the whole drag are fixed at the press point, so one keeps its drag
            // events after the finger has left it. The list mixes handlers of four subtypes;
            // DispatchEvents filters them per event.
            CollectInstances(kGestureDragStart, x, y, &instances, false);
            for (const int32_t subtype : {kGestureDragging, kGestureDragEnd, kGestureFlick})
            {
                CollectInstances(subtype, x, y, &instances, true);
            }
            PostEvent(kGestureDragStart, start, start);
            state = 1;
            return;
        }
        if (ButtonDown(device))
        {
            // A finger held still produces no event.
            if (current.x != previous.x || current.y != previous.y)
            {
                PostEvent(kGestureDragging, current, previous);
            }
            return;
        }
        const double dt = static_cast<double>(now - lastUpdateTime) / kMicroseconds;
        float vx = 0.0f;
        float vy = 0.0f;
        // Track changed nothing on release, so the difference is the last movement with the button
        // down, divided by the time since the previous update. 4 pixels in 16000 microseconds are
        // 250 pixels per second, or 2.6 inches at 96 dpi, above the default 2.0; 3 pixels give
        // 1.95 and no flick.
        if (dt != 0.0)
        {
            vx = static_cast<float>((current.x - previous.x) / dt);
            vy = static_cast<float>((current.y - previous.y) / dt);
        }
        const bool flick = Gesture_DistanceInches(vx, vy) > g_settings.flickSpeed;
        PostEvent(kGestureDragEnd, current, previous, "isflick", flick ? 1.0 : 0.0);
        if (flick)
        {
            // Adds flick handlers under the release point to those already collected at the start;
            // the drag end above has been posted with its own copy of the list.
            CollectInstances(kGestureFlick, static_cast<float>(current.x),
                             static_cast<float>(current.y), &instances, true);
            PostEvent(kGestureFlick, current, previous);
        }
        Finish();
    }
};

// Works in two ways. With tapCount on, a tap is posted at once and further quick taps post again
// with a higher count. With it off, the tap is held back until it is certain that no double tap
// follows.
class CGestureTap : public CSingleFingerGesture
{
public:
    CGestureTap(int64_t now, int32_t device, Point current, Point start, int32_t kind = kKindTap)
        : CSingleFingerGesture(kind, now, device, current, start)
    {}

    void Process(int64_t now) override
    {
        Track();
        if (g_settings.tapCount)
        {
            CountingTap(now);
        }
        else
        {
            SingleTap(now);
        }
    }

protected:
    int32_t tapCount = 0;

private:
    static constexpr int32_t kWaiting = 1;
    static constexpr int32_t kPressedAgain = 2;

    // Defined after CGestureDoubleTap, because make_unique needs the complete type.
    void StartDoubleTap(int64_t now);

    void CountingTap(int64_t now)
    {
        switch (state)
        {
            case kStateStarted:
                // This runs in the update that saw the release, since CGestureUnknown appended it
                // during the same walk. The waiting time for the next press is counted from now,
                // not from the first press.
                tapCount = 1;
                PostTap(current, tapCount);
                startTime = now;
                state = kWaiting;
                break;
            case kWaiting:
                if (now - startTime > g_settings.doubleTapTime)
                {
                    Finish();
                }
                else if (ButtonDown(device))
                {
                    if (DistanceFromStart() < g_settings.doubleTapDistance)
                    {
                        state = kPressedAgain;
                        startTime = now;
                        // Only the second press starts a double tap; a third or fourth one just
                        // raises the count. The new recogniser runs beside this one and comes
                        // later in the list, so on release the tap with count 2 is posted before
                        // the double tap.
                        if (tapCount == 1)
                        {
                            StartDoubleTap(now);
                        }
                    }
                    else
                    {
                        // A press too far away is a new gesture. Once this recogniser is erased
                        // the device has no owner, and the same update gives it a fresh
                        // CGestureUnknown.
                        Finish();
                    }
                }
                break;
            case kPressedAgain:
                if (ButtonDown(device))
                {
                    // The repeated press has turned into a drag, which is started here and not by
                    // the double tap while tapCount is on.
                    if (!Still(now))
                    {
                        Append(std::make_unique<CGestureDrag>(now, device, start));
                        Finish();
                    }
                }
                else
                {
                    // The release completes another tap; the wait starts over, so the count can
                    // rise without limit as long as each press comes within doubleTapTime.
                    ++tapCount;
                    PostTap(current, tapCount);
                    startTime = now;
                    state = kWaiting;
                }
                break;
            default:
                break;
        }
    }

    void SingleTap(int64_t now)
    {
        // No second press came in time, so it was a plain tap. With the default this delays the
        // event by more than 100000 microseconds, a tenth of a second.
        if (now - startTime > g_settings.doubleTapTime)
        {
            PostTap(current, 1);
            Finish();
        }
        else if (ButtonDown(device))
        {
            if (DistanceFromStart() < g_settings.doubleTapDistance)
            {
                // No tap is posted here: CGestureDoubleTap now decides between a double tap and a
                // tap followed by a drag.
                StartDoubleTap(now);
            }
            else
            {
                PostTap(current, 1);
            }
            Finish();
        }
    }
};

// The second press of a double tap, from the press to the release.
class CGestureDoubleTap final : public CGestureTap
{
public:
    CGestureDoubleTap(int64_t now, int32_t device, Point at)
        : CGestureTap(now, device, at, at, kKindDoubleTap)
    {}

    void Process(int64_t now) override
    {
        Track();
        if (ButtonDown(device))
        {
            // Still undecided: the release has to come within dragTime and without a large
            // movement.
            if (Still(now))
            {
                return;
            }
            // With tapCount on, the first tap has been posted and CGestureTap starts the drag, so
            // doing either here would double them.
            if (!g_settings.tapCount)
            {
                // The drag is only appended; it runs later in this walk. The held-back tap posted
                // below therefore reaches the handlers before the drag's start event.
                Append(std::make_unique<CGestureDrag>(now, device, start));
                CollectInstances(kGestureTap, static_cast<float>(start.x),
                                 static_cast<float>(start.y), &instances, false);
                PostEvent(kGestureTap, start, previous, "tapcount", 1.0);
            }
            Finish();
            return;
        }
        CollectInstances(kGestureDoubleTap, static_cast<float>(current.x),
                         static_cast<float>(current.y), &instances, false);
        PostEvent(kGestureDoubleTap, current, previous);
        Finish();
    }
};

void CGestureTap::StartDoubleTap(int64_t now)
{
    Append(std::make_unique<CGestureDoubleTap>(now, device, current));
}

// Created for a newly pressed device without an owner. A release while it is undecided makes a
// tap; too much time or movement makes a drag. The successor is processed in the same update, so
// the decision costs no extra frame.
class CGestureUnknown final : public CSingleFingerGesture
{
public:
    CGestureUnknown(int64_t now, int32_t device, Point at)
        : CSingleFingerGesture(kKindUndecided, now, device, at, at)
    {}

    void Process(int64_t now) override
    {
        Track();
        if (ButtonDown(device))
        {
            if (Still(now))
            {
                return;
            }
            Append(std::make_unique<CGestureDrag>(now, device, start));
        }
        else
        {
            Append(std::make_unique<CGestureTap>(now, device, current, start));
        }
        Finish();
    }
};

// ---- Two-finger recognisers --------------------------------------------------------------------

// The angle of the vector (dx, dy) as the rotation measures it: 0 along +y, 0 to 2 pi.
float VectorAngle(float dx, float dy)
{
    // acos covers 0 to pi, and a negative dx mirrors it into the other half: (0, 1) gives 0, (1,
    // 0) gives pi/2, (-1, 0) gives 3 pi/2. The vector must not be zero; both callers test that
    // first.
    const float length = std::sqrt(dx * dx + dy * dy);
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    float angle = std::acos(std::clamp(dy / length, -1.0f, 1.0f));
    if (dx < 0.0f)
    {
        angle = kTwoPi - angle;
    }
    return angle;
}

// Brings the difference of two angles from VectorAngle to the short way round. Such a difference
// lies within 2 pi either way, so one correction is enough: from 350 to 10 degrees is -340, which
// becomes 20.
float Wrap(float angle)
{
    if (angle > std::numbers::pi_v<float>)
    {
        angle -= kTwoPi;
    }
    else if (angle < -std::numbers::pi_v<float>)
    {
        angle += kTwoPi;
    }
    return angle;
}

bool Moved(const TouchTrack& track)
{
    const TouchSample* latest = track.Latest();
    const TouchSample* previous = track.Previous();
    // A track with a single sample has nothing to compare with and counts as not moved.
    return latest != nullptr && previous != nullptr &&
           (latest->x != previous->x || latest->y != previous->y);
}

// Refers to its fingers by track id and looks them up when needed. An ended track stays in the
// list for the rest of the update in which it ended, so the end event can still report its last
// position.
class CTwoFingerGesture : public CGesture
{
public:
    CTwoFingerGesture(int32_t kind, int64_t now, int32_t track1, int32_t track2)
        : CGesture(kind, now), track1(track1), track2(track2)
    {}
    bool OwnsTouch(int32_t device) const override
    {
        const TouchTrack* a = FindTrack(track1);
        const TouchTrack* b = FindTrack(track2);
        return (a != nullptr && a->device == device) || (b != nullptr && b->device == device);
    }
    bool OwnsTrack(int32_t trackId) const override
    {
        return trackId == track1 || trackId == track2;
    }
    int32_t TouchCount() const override { return 2; }

    int32_t track1;
    int32_t track2;
    float centreX = 0.0f;  // midpoint of a pinch, pivot of a rotation (window pixels)
    float centreY = 0.0f;
    int32_t view = -1;

protected:
    // Both tracks' latest samples; false when a track is gone or ended.
    bool Tracks(TouchTrack** a, TouchTrack** b) const
    {
        *a = FindTrack(track1);
        *b = FindTrack(track2);
        return *a != nullptr && *b != nullptr && !(*a)->ended && !(*b)->ended &&
               (*a)->Latest() != nullptr && (*b)->Latest() != nullptr;
    }

    // The 23 keys: the two touches, the centre under the three names given, the two values.
    void PostEvent(int32_t type, const char* const centreKeys[6], const char* key1, double value1,
                   const char* key2, double value2)
    {
        const TouchTrack* tracks[2] = {FindTrack(track1), FindTrack(track2)};
        float pos[2][6] = {};
        for (int i = 0; i < 2; ++i)
        {
            // A track that is gone leaves zeros for its positions, and its touch number is sent as
            // -1.
            const TouchSample* s = tracks[i] != nullptr ? tracks[i]->Latest() : nullptr;
            if (s == nullptr)
            {
                continue;
            }
            const float x = static_cast<float>(s->x);
            const float y = static_cast<float>(s->y);
            ToRoom(view, x, y, &pos[i][0], &pos[i][1]);
            pos[i][2] = x;
            pos[i][3] = y;
            Display_RawToGUI(x, y, &pos[i][4], &pos[i][5]);
        }
        float roomX = 0, roomY = 0, guiX = 0, guiY = 0;
        ToRoom(view, centreX, centreY, &roomX, &roomY);
        Display_RawToGUI(centreX, centreY, &guiX, &guiY);
        const auto device = [&](int i) {
            return tracks[i] != nullptr ? static_cast<double>(tracks[i]->device) : -1.0;
        };
        const DSMapPair pairs[] = {
            {"gesture", static_cast<double>(id), nullptr},
            {"touch1", device(0), nullptr},
            {"touch2", device(1), nullptr},
            {"posX1", pos[0][0], nullptr},
            {"posY1", pos[0][1], nullptr},
            {"rawposX1", pos[0][2], nullptr},
            {"rawposY1", pos[0][3], nullptr},
            {"guiposX1", pos[0][4], nullptr},
            {"guiposY1", pos[0][5], nullptr},
            {"posX2", pos[1][0], nullptr},
            {"posY2", pos[1][1], nullptr},
            {"rawposX2", pos[1][2], nullptr},
            {"rawposY2", pos[1][3], nullptr},
            {"guiposX2", pos[1][4], nullptr},
            {"guiposY2", pos[1][5], nullptr},
            {centreKeys[0], roomX, nullptr},
            {centreKeys[1], roomY, nullptr},
            {centreKeys[2], centreX, nullptr},
            {centreKeys[3], centreY, nullptr},
            {centreKeys[4], guiX, nullptr},
            {centreKeys[5], guiY, nullptr},
            {key1, value1, nullptr},
            {key2, value2, nullptr},
        };
        Post(type, pairs, instances);
    }

    // The list collected afresh for first at the centre, extended by the others.
    void CollectAtCentre(std::initializer_list<int32_t> subtypes)
    {
        // The first subtype replaces the old list and the others extend it without duplicates, so
        // the order of the arguments affects only the order of the instances.
        bool append = false;
        for (const int32_t subtype : subtypes)
        {
            CollectInstances(subtype, centreX, centreY, &instances, append);
            append = true;
        }
    }
};

// The order is fixed by PostEvent: room x and y, raw window x and y, then GUI x and y. The pivot
// names below follow the same order.
const char* const kMidpointKeys[6] = {"midpointX",    "midpointY",    "rawmidpointX",
                                      "rawmidpointY", "guimidpointX", "guimidpointY"};
const char* const kPivotKeys[6] = {"pivotX",    "pivotY",    "rawpivotX",
                                   "rawpivotY", "guipivotX", "guipivotY"};

// Reports the changing distance between two fingers as scales. DetectPinch creates it at the end
// of an update, so its start event comes in the next one. Midpoint, view and instances are set
// then and stay fixed while the fingers move.
class CGesturePinch final : public CTwoFingerGesture
{
public:
    CGesturePinch(int64_t now, int32_t a, int32_t b) : CTwoFingerGesture(kKindPinch, now, a, b) {}

    void Process(int64_t) override
    {
        TouchTrack* a = nullptr;
        TouchTrack* b = nullptr;
        const bool running = Tracks(&a, &b);
        if (state == kStateStarted)
        {
            if (!running)
            {
                Finish(1.0, 1.0);
                return;
            }
            // The sum is made in whole pixels and halved as a float, so 10 and 11 give 10.5.
            centreX = static_cast<float>(a->Latest()->x + b->Latest()->x) / 2.0f;
            centreY = static_cast<float>(a->Latest()->y + b->Latest()->y) / 2.0f;
            CollectAtCentre(
                {kGesturePinchIn, kGesturePinchOut, kGesturePinchStart, kGesturePinchEnd});
            startDistance = previousDistance = Distance(a, b);
            view = GR_Window_FindViewAtPoint(static_cast<int>(centreX), static_cast<int>(centreY));
            Post(kGesturePinchStart, 1.0, 1.0);
            state = 1;
            return;
        }
        if (!running)
        {
            Finish(1.0, 1.0);
            return;
        }
        if (!Moved(*a) && !Moved(*b))
        {
            return;
        }
        const float s = Distance(a, b);
        if (previousDistance <= 0.0f)
        {
            return;
        }
        // relative compares with the last reported distance, absolute with the distance at the
        // start. From 2 inches to 3 both are 1.5; back to 2.4 relative is 0.8 and absolute 1.2.
        const float relative = s / previousDistance;
        const float absolute = startDistance > 0.0f ? s / startDistance : 1.0f;
        previousDistance = s;
        // The direction follows the latest change, so a pinch-in can carry an absolute scale above
        // 1. Fingers moving in parallel at an unchanged distance post nothing.
        if (relative > 1.0f)
        {
            Post(kGesturePinchOut, relative, absolute);
        }
        else if (relative < 1.0f)
        {
            Post(kGesturePinchIn, relative, absolute);
        }
    }

private:
    // Both tracks must have a sample; Tracks has checked that before the calls above.
    static float Distance(const TouchTrack* a, const TouchTrack* b)
    {
        return Gesture_DistanceInches(static_cast<float>(b->Latest()->x - a->Latest()->x),
                                      static_cast<float>(b->Latest()->y - a->Latest()->y));
    }
    void Post(int32_t type, double relative, double absolute)
    {
        PostEvent(type, kMidpointKeys, "relativescale", relative, "absolutescale", absolute);
    }
    void Finish(double relative, double absolute)
    {
        Post(kGesturePinchEnd, relative, absolute);
        state = kStateFinished;
    }

    float startDistance = 0.0f;
    float previousDistance = 0.0f;
};

// Reports the turning of the line between two fingers. Like the pinch it fixes its pivot, view and
// instances in the first Process and ends when either track ends.
class CGestureRotate final : public CTwoFingerGesture
{
public:
    CGestureRotate(int64_t now, int32_t a, int32_t b) : CTwoFingerGesture(kKindRotate, now, a, b) {}

    void Process(int64_t) override
    {
        TouchTrack* a = nullptr;
        TouchTrack* b = nullptr;
        const bool running = Tracks(&a, &b);
        if (state == kStateStarted)
        {
            if (!running)
            {
                Finish();
                return;
            }
            centreX = static_cast<float>(a->Latest()->x + b->Latest()->x) / 2.0f;
            centreY = static_cast<float>(a->Latest()->y + b->Latest()->y) / 2.0f;
            CollectAtCentre({kGestureRotating, kGestureRotateStart, kGestureRotateEnd});
            float angle = 0.0f;
            if (Angle(a, b, &angle))
            {
                startAngle = previousAngle = angle;
            }
            accumulated = 0.0f;
            view = GR_Window_FindViewAtPoint(static_cast<int>(centreX), static_cast<int>(centreY));
            Post(kGestureRotateStart, 0.0, 0.0);
            state = 1;
            return;
        }
        if (!running)
        {
            Finish();
            return;
        }
        float angle = 0.0f;
        // Exact comparison is enough: fingers that did not move give the same samples and so the
        // same angle. Fingers on one point have no angle, and that update is skipped.
        if (!Angle(a, b, &angle) || angle == previousAngle)
        {
            return;
        }
        const float delta = Wrap(angle - previousAngle);
        // The sum is not wrapped, so turns add up past a full circle: one and a half turns read
        // 540 degrees, where the difference from the first angle would read 180.
        accumulated += delta;
        previousAngle = angle;
        Post(kGestureRotating, delta * kDegreesPerRadian, accumulated * kDegreesPerRadian);
    }

private:
    static bool Angle(const TouchTrack* a, const TouchTrack* b, float* angle)
    {
        const float dx = b->Latest()->inchX - a->Latest()->inchX;
        const float dy = b->Latest()->inchY - a->Latest()->inchY;
        if (dx == 0.0f && dy == 0.0f)
        {
            return false;
        }
        *angle = VectorAngle(dx, dy);
        return true;
    }
    void Post(int32_t type, double relative, double absolute)
    {
        PostEvent(type, kPivotKeys, "relativeangle", relative, "absoluteangle", absolute);
    }
    void Finish()
    {
        // The end event carries the total turned so far with a relative angle of 0.
        Post(kGestureRotateEnd, 0.0, accumulated * kDegreesPerRadian);
        state = kStateFinished;
    }

    float startAngle = 0.0f;
    float previousAngle = 0.0f;
    float accumulated = 0.0f;
};

// ---- The frame ---------------------------------------------------------------------------------

// Whether the pair of tracks is taken: a recogniser of the kind owns both, or any two-finger
// recogniser owns exactly one.
bool PairTaken(int32_t kind, int32_t a, int32_t b)
{
    for (const auto& gesture : g_recognisers)
    {
        if (gesture->TouchCount() != 2)
        {
            continue;
        }
        const bool ownsA = gesture->OwnsTrack(a);
        const bool ownsB = gesture->OwnsTrack(b);
        // A pinch on fingers 1 and 2 still allows a rotation on the same two. A third finger
        // cannot pair with either of them, because the pinch would own just one finger of that
        // pair.
        if ((ownsA && ownsB && gesture->kind == kind) || ownsA != ownsB)
        {
            return true;
        }
    }
    return false;
}

// Visits every pair of running tracks once, with the earlier started one first. The visitor may
// append recognisers but must not change g_tracks, as it is given references into it.
template <typename Visit>
void ForEachOpenPair(Visit&& visit)
{
    for (size_t i = 0; i < g_tracks.size(); ++i)
    {
        for (size_t j = i + 1; j < g_tracks.size(); ++j)
        {
            TouchTrack& a = *g_tracks[i];
            TouchTrack& b = *g_tracks[j];
            if (!a.ended && !b.ended && a.Latest() != nullptr && b.Latest() != nullptr)
            {
                visit(a, b);
            }
        }
    }
}

// Starts a pinch when at least one finger has moved far enough from its press point along the line
// joining the two. Movement is measured over the whole press, not per update.
void DetectPinch(int64_t now)
{
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    // Angles are compared through cosines: a direction lies within 45 degrees of another when the
    // cosine between them is above about 0.707.
    const float cosTowards = std::cos(g_settings.pinchAngleTowards * kRadiansPerDegree);
    const float cosAway = std::cos(g_settings.pinchAngleAway * kRadiansPerDegree);
    const float cosPair = std::cos(kPairingAngleDegrees * kRadiansPerDegree);
    const float d = g_settings.pinchDistance;
    ForEachOpenPair([&](TouchTrack& a, TouchTrack& b) {
        if (PairTaken(kKindPinch, a.id, b.id))
        {
            return;
        }
        const TouchSample& la = *a.Latest();
        const TouchSample& lb = *b.Latest();
        const float maX = la.inchX - a.start.inchX;
        const float maY = la.inchY - a.start.inchY;
        const float mbX = lb.inchX - b.start.inchX;
        const float mbY = lb.inchY - b.start.inchY;
        const float lenA = std::sqrt(maX * maX + maY * maY);
        const float lenB = std::sqrt(mbX * mbX + mbY * mbY);
        // One finger beyond pinchDistance is enough, so a pinch may be made with the other one
        // resting.
        if (lenA <= d && lenB <= d)
        {
            return;
        }
        float ux = lb.inchX - la.inchX;
        float uy = lb.inchY - la.inchY;
        const float lenU = std::sqrt(ux * ux + uy * uy);
        if (lenU > 0.0f)
        {
            ux /= lenU;
            uy /= lenU;
        }
        else
        {
            // Fingers on the same point have no joining line; the zero vector makes both cosines
            // below 0.
            ux = uy = 0.0f;
        }
        const bool movedA = lenA >= kNoMovement;
        const bool movedB = lenB >= kNoMovement;
        // The cosine between the finger's movement and the line to the other finger: 1 is straight
        // towards it, -1 straight away. The line runs from a to b, hence the changed sign for b.
        const float kA = movedA ? (maX * ux + maY * uy) / lenA : 0.0f;
        const float kB = movedB ? -(mbX * ux + mbY * uy) / lenB : 0.0f;
        const bool pinchA = movedA && (kA > cosTowards || kA < -cosAway);
        const bool pinchB = movedB && (kB > cosTowards || kB < -cosAway);
        bool pass = false;
        if (movedA && !movedB)
        {
            pass = pinchA;
        }
        else if (movedB && !movedA)
        {
            pass = pinchB;
        }
        else if (movedA && movedB)
        {
            // With both moving, their directions must also be opposed to within 45 degrees. If a
            // moves right by 0.2 and b, to its right, moves left by 0.1, the cosine is -1 and
            // passes; two fingers sliding the same way give 1 and do not.
            pass = (maX * mbX + maY * mbY) / (lenA * lenB) < -cosPair && (pinchA || pinchB);
        }
        if (pass)
        {
            // Appended at once, so PairTaken already sees it when the remaining pairs are visited.
            Append(std::make_unique<CGesturePinch>(now, a.id, b.id));
        }
    });
}

// Walks both rings back from the newest sample and adds up the change of the joining angle. A
// rotation starts when that walk covers rotateTime and the sum exceeds rotateAngle. Going
// backwards reverses the sign, which is why only the magnitude is tested.
void DetectRotate(int64_t now)
{
    const float rotateAngle = g_settings.rotateAngle * std::numbers::pi_v<float> / 180.0f;
    const int64_t since = now - g_settings.rotateTime;
    ForEachOpenPair([&](TouchTrack& a, TouchTrack& b) {
        if (PairTaken(kKindRotate, a.id, b.id))
        {
            return;
        }
        int32_t ia = TouchTrack::Before(a.head);
        int32_t ib = TouchTrack::Before(b.head);
        float sum = 0.0f;
        float previous = 0.0f;
        bool first = true;
        int64_t oldest = now;
        while (true)
        {
            const TouchSample& sa = a.ring[static_cast<size_t>(ia)];
            const TouchSample& sb = b.ring[static_cast<size_t>(ib)];
            oldest = std::min(sa.time, sb.time);
            const float dx = sb.inchX - sa.inchX;
            const float dy = sb.inchY - sa.inchY;
            // A moment with both fingers on one point has no angle; it is passed over and the last
            // valid angle kept.
            if (dx != 0.0f || dy != 0.0f)
            {
                const float angle = VectorAngle(dx, dy);
                if (first)
                {
                    first = false;
                }
                else
                {
                    const float next = sum + Wrap(angle - previous);
                    // The sum changing sign means the fingers turned back, so older movement does
                    // not belong to this rotation. The sum is left as it was before the crossing.
                    if ((sum > 0.0f && next < 0.0f) || (sum < 0.0f && next > 0.0f))
                    {
                        break;
                    }
                    sum = next;
                }
                previous = angle;
            }
            if (sa.time < since && sb.time < since)
            {
                break;
            }
            // Steps back in whichever track has the newer sample, or in both when the times are
            // equal, so that the two positions compared stay close in time.
            const bool stepA = sa.time >= sb.time;
            const bool stepB = sb.time >= sa.time;
            // The track that has to step back has no older sample, so the walk ends with what it
            // has.
            if ((stepA && ia == a.tail) || (stepB && ib == b.tail))
            {
                break;
            }
            if (stepA)
            {
                ia = TouchTrack::Before(ia);
            }
            if (stepB)
            {
                ib = TouchTrack::Before(ib);
            }
        }
        // Reaching back to since proves that the fingers were followed for the full time. With now
        // at 1000000 and the default 160000 the limit is 840000; a pair whose samples go back only
        // to 880000 is refused whatever its angle.
        if (oldest <= since && std::fabs(sum) > rotateAngle)
        {
            Append(std::make_unique<CGestureRotate>(now, a.id, b.id));
        }
    });
}

void UpdateTouches(int64_t now)
{
    // Drops the tracks that ended in the previous update. Doing it first gives the recognisers one
    // whole update in which an ended track can still be found.
    std::erase_if(g_tracks, [](const auto& track) { return track->ended; });
    for (const auto& track : g_tracks)
    {
        if (ButtonDown(track->device))
        {
            track->AddSample(now, IO_GetMouseX(track->device), IO_GetMouseY(track->device));
        }
        else
        {
            track->ended = true;
            track->endTime = now;
        }
    }
    for (int32_t device = 0; device < kMouseDeviceCount; ++device)
    {
        // One track per device. A release and new press that both fall between two updates leave
        // the button reading down, so the old track simply goes on.
        if (!ButtonDown(device) ||
            std::any_of(g_tracks.begin(), g_tracks.end(),
                        [&](const auto& track) { return track->device == device; }))
        {
            continue;
        }
        auto track = std::make_unique<TouchTrack>();
        track->device = device;
        track->id = g_nextTrackId++;
        track->AddSample(now, IO_GetMouseX(device), IO_GetMouseY(device));
        // Copies the sample that was just added, so start has its inch values filled in too.
        track->start = *track->Latest();
        g_tracks.push_back(std::move(track));
    }
}

void DispatchEvents()
{
    // A fresh stamp admits instances that exist when dispatch begins and keeps out those made by
    // the handlers run below.
    g_frameStamp = EventPass_TakeStamp();
    for (const GestureEvent& event : g_events)
    {
        g_eventDataMapId = event.map;
        for (const int32_t id : event.instances)
        {
            CInstance* instance = g_instanceMap.Find(id);
            // An earlier handler in this loop may have destroyed or deactivated the instance, so
            // it is looked up and tested again right before its event.
            if (!Present(instance))
            {
                continue;
            }
            const CGameObject* object = FindGameObject(instance->objectIndex);
            // The list may hold handlers of related subtypes: an instance gathered for the drag
            // end must not be run for the drag start.
            if (object != nullptr && object->HasEvent(kEventGesture, event.type))
            {
                PerformInstanceEvent(instance, instance, kEventGesture, event.type);
            }
        }
        // The global form goes to the instances of each handling object without a hit test, after
        // the instances under the finger have had theirs.
        const int32_t global = Gesture_EventSubtype(event.type, true);
        for (const int32_t objectIndex : ObjectLists_Get(kEventGesture, global))
        {
            CGameObject* object = FindGameObject(objectIndex);
            if (object == nullptr)
            {
                continue;
            }
            auto* node = object->instances.First();
            while (node != nullptr)
            {
                // Read before the event runs, because the handler may take the current node out of
                // the list.
                auto* next = node->next;
                if (Present(node->value))
                {
                    PerformInstanceEvent(node->value, node->value, kEventGesture, global);
                }
                node = next;
            }
        }
        // Outside a gesture event no data map is current, although the map itself lives on until
        // the next ClearEvents.
        g_eventDataMapId = -1;
    }
}

int32_t CountHandlerObjects()
{
    // Adds up list sizes, so an object with three gesture events counts three times. Callers only
    // tell zero from non-zero.
    size_t count = 0;
    for (int32_t type = 0; type < kGestureTypeCount; ++type)
    {
        count += ObjectLists_Get(kEventGesture, type).size();
        count += ObjectLists_Get(kEventGesture, kGestureGlobalBase + type).size();
    }
    return static_cast<int32_t>(count);
}

// ---- Built-ins ---------------------------------------------------------------------------------

int64_t Microseconds(const RValue* args)
{
    // 0.25 seconds become 250000; a fraction of a microsecond is dropped.
    return static_cast<int64_t>(GetArgReal(args, 0) * kMicroseconds);
}

// The field is a template argument, so each setting gets its own plain function that the table
// below can point to. The three templates after this one work the same way.
template <int64_t GestureSettings::*Field>
void F_SetTime(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_settings.*Field = Microseconds(args);
}

template <int64_t GestureSettings::*Field>
void F_GetTime(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, static_cast<double>(g_settings.*Field) / kMicroseconds);
}

template <float GestureSettings::*Field>
void F_SetFloat(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_settings.*Field = GetArgFloat(args, 0);
}

template <float GestureSettings::*Field>
void F_GetFloat(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_settings.*Field);
}

void F_SetTapCount(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_settings.tapCount = GetArgBool(args, 0);
}

void F_GetTapCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, g_settings.tapCount ? 1.0 : 0.0);
}

using S = GestureSettings;
// A setter row ends in 1 because it reads argument 0, a getter row in 0. Fields must match their
// accessor: F_SetTime and F_GetTime for the int64_t times, the float versions for the rest.
constexpr BuiltinRow kGestureFunctions[] = {
    {"gesture_drag_time", F_SetTime<&S::dragTime>, 1},
    {"gesture_drag_distance", F_SetFloat<&S::dragDistance>, 1},
    {"gesture_flick_speed", F_SetFloat<&S::flickSpeed>, 1},
    {"gesture_double_tap_time", F_SetTime<&S::doubleTapTime>, 1},
    {"gesture_double_tap_distance", F_SetFloat<&S::doubleTapDistance>, 1},
    {"gesture_pinch_distance", F_SetFloat<&S::pinchDistance>, 1},
    {"gesture_pinch_angle_towards", F_SetFloat<&S::pinchAngleTowards>, 1},
    {"gesture_pinch_angle_away", F_SetFloat<&S::pinchAngleAway>, 1},
    {"gesture_rotate_time", F_SetTime<&S::rotateTime>, 1},
    {"gesture_rotate_angle", F_SetFloat<&S::rotateAngle>, 1},
    {"gesture_tap_count", F_SetTapCount, 1},
    {"gesture_get_drag_time", F_GetTime<&S::dragTime>, 0},
    {"gesture_get_double_tap_time", F_GetTime<&S::doubleTapTime>, 0},
    {"gesture_get_rotate_time", F_GetTime<&S::rotateTime>, 0},
    {"gesture_get_drag_distance", F_GetFloat<&S::dragDistance>, 0},
    {"gesture_get_flick_speed", F_GetFloat<&S::flickSpeed>, 0},
    {"gesture_get_double_tap_distance", F_GetFloat<&S::doubleTapDistance>, 0},
    {"gesture_get_pinch_distance", F_GetFloat<&S::pinchDistance>, 0},
    {"gesture_get_pinch_angle_towards", F_GetFloat<&S::pinchAngleTowards>, 0},
    {"gesture_get_pinch_angle_away", F_GetFloat<&S::pinchAngleAway>, 0},
    {"gesture_get_rotate_angle", F_GetFloat<&S::rotateAngle>, 0},
    {"gesture_get_tap_count", F_GetTapCount, 0},
};

}  // namespace

int32_t Gesture_EventSubtype(int32_t type, bool global)
{
    // An unknown type gives -1 in both forms, so it cannot turn into another event's number by
    // adding the base.
    if (type < 0 || type >= kGestureTypeCount)
    {
        return -1;
    }
    return global ? kGestureGlobalBase + type : type;
}

float Gesture_DistanceInches(float dx, float dy)
{
    // The axes are scaled separately before the length is taken. At 96 dpi, (57.6, 76.8) pixels
    // are (0.6, 0.8) inches and the result is 1. Given pixels per second it returns inches per
    // second, as the flick test uses it.
    const float x = dx / g_dpiX;
    const float y = dy / g_dpiY;
    return std::sqrt(x * x + y * y);
}

void Gesture_SetClock(int64_t (*clock)())
{
    // Null brings back the system clock. A replacement must count in microseconds too.
    g_clock = clock;
}

void Gesture_Update()
{
    Gesture_UpdateAt(g_clock != nullptr ? g_clock() : GetTimeMicroseconds());
}

void Gesture_UpdateAt(int64_t now)
{
    // Runs on the first update and on the first one after Gesture_Shutdown. Handlers are not
    // counted again in between.
    if (g_handlerObjectCount < 0)
    {
        g_handlerObjectCount = CountHandlerObjects();
        g_dpiX = GetDisplayDpiX();
        g_dpiY = GetDisplayDpiY();
    }
    // Without any handler nothing below runs, so no tracks, recognisers or maps are made.
    if (g_handlerObjectCount == 0)
    {
        return;
    }
    ClearEvents();
    // Taken before the recognisers run, because CollectInstances tests instances against this
    // stamp.
    g_frameStamp = EventPass_TakeStamp();
    // Must come before the recognisers, which read this update's samples and ended flags.
    UpdateTouches(now);
    // Recognisers appended during the walk are processed in this frame too.
    for (size_t i = 0; i < g_recognisers.size(); ++i)
    {
        // The index and this pointer stay valid when Process appends, while an iterator over the
        // vector might not.
        CGesture* gesture = g_recognisers[i].get();
        gesture->Process(now);
        gesture->lastUpdateTime = now;
    }
    DispatchEvents();
    // Erased before the ownership test below, so a device whose gesture has just finished can get
    // a new recogniser in this same update.
    std::erase_if(g_recognisers,
                  [](const auto& gesture) { return gesture->state == kStateFinished; });
    for (int32_t device = 0; device < kMouseDeviceCount; ++device)
    {
        if (!ButtonDown(device) ||
            std::any_of(g_recognisers.begin(), g_recognisers.end(),
                        [&](const auto& gesture) { return gesture->OwnsTouch(device); }))
        {
            continue;
        }
        // Created after the walk, so it is first processed in the next update, with the press
        // point as its start.
        Append(std::make_unique<CGestureUnknown>(
            now, device, Point{IO_GetMouseX(device), IO_GetMouseY(device)}));
    }
    // Runs before the rotation test, so a new pinch already blocks rotations that would share just
    // one of its fingers.
    DetectPinch(now);
    DetectRotate(now);
}

void Gesture_Shutdown()
{
    g_recognisers.clear();
    g_tracks.clear();
    // Also destroys the data maps of the last update, which nothing else would free once updates
    // stop.
    ClearEvents();
    g_settings = GestureSettings{};
    // Makes the next update count the handlers and read the display's dpi again. A clock set
    // through Gesture_SetClock stays in place.
    g_handlerObjectCount = -1;
    g_nextGestureId = 0;
    g_nextTrackId = 0;
}

void RegisterGestureFunctions()
{
    RegisterBuiltinRows(kGestureFunctions);
}

}  // namespace runner
