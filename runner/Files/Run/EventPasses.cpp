/*
 * Runs the events of one game step over the running room: timelines, alarms, keyboard, mouse, room
 * and view boundaries, and asynchronous requests. A pass typically takes a stamp, walks the
 * instances of an event number with EventPass_WalkList and performs the event on those whose
 * condition holds. Handlers can change the state a pass works from, so several passes fix their
 * values before the first event. Mouse_Step updates the shared mouse position that the hit tests
 * read. Other subsystems are reached through g_eventPassHooks, which has to be filled first.
 */
#include "Files/Run/EventPasses.h"

#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/ListEvents.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomMouse.h"
#include "Files/Room/RoomStart.h"
#include "Files/Room/ViewCamera.h"
#include "Files/Run/GameHeader.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Variable/Variable_Instance.h"
#include "Platform/Mutex.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace runner
{

// Whole room units. Mouse_Step copies the current pair into the previous pair before it reads the
// pointer again, so their difference is the movement between two mouse passes.
int32_t g_mouseRoomX = 0;
int32_t g_mouseRoomY = 0;
int32_t g_mouseRoomPreviousX = 0;
int32_t g_mouseRoomPreviousY = 0;
EventPassHooks g_eventPassHooks;

namespace
{

constexpr int32_t kFirstKey = 8;
constexpr int32_t kMouseEnter = 10;
constexpr int32_t kMouseLeave = 11;
constexpr int32_t kMouseNoButton = 3;
constexpr int32_t kMouseGlobalPressed = 12;
constexpr int32_t kMouseGlobalReleased = 13;
constexpr int32_t kMouseWheelUp = 60;
constexpr int32_t kMouseWheelDown = 61;
constexpr int32_t kOtherOutsideRoom = 0;
constexpr int32_t kOtherIntersectBoundary = 1;
// Base numbers: the view's index, 0 to 7, is added, giving 40 to 47 for outside a view and 50 to
// 57 for its boundary.
constexpr int32_t kOtherOutsideView = 40;
constexpr int32_t kOtherBoundaryView = 50;
constexpr int32_t kAsyncFirst = 60;
constexpr int32_t kAsyncLast = 75;
constexpr int32_t kAsyncNeverDelivered = 65;
constexpr int32_t kAsyncHttp = 62;
constexpr int kViewCount = 8;

bool UnderMouse(CInstance* instance)
{
    return SERVICE_CALL(g_eventPassHooks, collisionPoint, instance,
                        static_cast<float>(g_mouseRoomX), static_cast<float>(g_mouseRoomY));
}

// ---- Timelines ---------------------------------------------------------------------------------

struct TimelineView
{
    int32_t index = -1;
    const CTimeLine* line = nullptr;
    int32_t count = 0;

    // The searches below compare these times in index order, so they rely on moments sorted by
    // ascending step.
    float TimeOf(int32_t moment) const { return static_cast<float>(line->GetMomentTime(moment)); }
    // The first moment whose step is at or after x (count when none).
    int32_t FirstAtOrAfter(float x) const
    {
        int32_t m = 0;
        while (m < count && TimeOf(m) < x)
        {
            ++m;
        }
        return m;
    }
    // The last moment whose step is at or before x (-1 when none).
    int32_t LastAtOrBefore(float x) const
    {
        int32_t m = count - 1;
        while (m >= 0 && TimeOf(m) > x)
        {
            --m;
        }
        return m;
    }
};

void StepTimeline(CInstance* instance, const TimelineView& timeline)
{
    // Position, previous position and speed are copied into locals, because a moment's code may
    // change them while the loops run.
    const PathTimelineBlock& block = instance->PathTimeline();
    const float p = block.timelinePosition;
    const float q = block.timelinePositionPrevious;
    const float v = block.timelineSpeed;
    if (v == 0.0f)
    {
        // Moments reached by setting the position directly.
        const int32_t end = timeline.FirstAtOrAfter(p);
        // Covers the steps from q up to but not including p: q = 2 and p = 5 run the moments at 2,
        // 3 and 4. A position moved back gives an empty range, and so does one that has not
        // changed.
        for (int32_t m = timeline.FirstAtOrAfter(q); m < end; ++m)
        {
            PerformTimelineMoment(instance, instance, timeline.index, m);
        }
    }
    else if (v > 0.0f)
    {
        // Covers [p, p + v): with p = 4 and v = 2 the moments at 4 and 5 run, and the one at 6
        // waits for the next step, so no moment runs twice.
        const int32_t end = timeline.FirstAtOrAfter(p + v);
        for (int32_t m = timeline.FirstAtOrAfter(p); m < end; ++m)
        {
            PerformTimelineMoment(instance, instance, timeline.index, m);
        }
    }
    else
    {
        // Backwards: the moments whose steps lie in (p + v, p], latest first.
        const int32_t end = timeline.LastAtOrBefore(p + v);
        for (int32_t m = timeline.LastAtOrBefore(p); m > end; --m)
        {
            PerformTimelineMoment(instance, instance, timeline.index, m);
        }
    }
    // The position advances if the moments left it alone; a different value set by their code is
    // kept as the next starting point.
    if (instance->PathTimeline().timelinePosition == p)
    {
        instance->SetTimelinePosition(p + v);
    }
    instance->SetTimelinePositionPrevious(p);
    if ((instance->instanceFlags & kInstanceTimelineLoop) != 0)
    {
        // Needs count above 0, which Timeline_Step ensures. The tests are strict so that the end
        // moment still runs: with the last one at step 60 and speed 1, position 60 runs it and
        // moves to 61, which wraps to 0. The overshoot is dropped, not carried over.
        const float last = timeline.TimeOf(timeline.count - 1);
        const float position = instance->PathTimeline().timelinePosition;
        if (v >= 0.0f && position > last)
        {
            instance->SetTimelinePosition(0.0f);
        }
        else if (v < 0.0f && position < 0.0f)
        {
            instance->SetTimelinePosition(last);
        }
    }
}

// ---- Other events ------------------------------------------------------------------------------

struct Box
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The instance's box (its bounding box when it has a sprite or a mask), or its point.
bool InstanceBox(CInstance* instance, Box& box)
{
    const bool hasBox = SERVICE_FILLED(g_eventPassHooks, spriteExists) &&
                        (g_eventPassHooks.spriteExists(instance->spriteIndex) ||
                         g_eventPassHooks.spriteExists(instance->maskIndex));
    // Without a box the point comes back as a box of zero size, and the false result lets callers
    // treat it as a point.
    if (!hasBox)
    {
        box = Box{instance->x, instance->y, instance->x, instance->y};
        return false;
    }
    // The stored box is out of date while this flag is set, so it is computed again before it is
    // read.
    if ((instance->instanceFlags & kInstanceBoxDirty) != 0)
    {
        SERVICE_CALL(g_instanceHooks, computeBoundingBox, instance);
    }
    box = Box{instance->bboxLeft, instance->bboxTop, instance->bboxRight, instance->bboxBottom};
    return true;
}

// The quad of a view and its integer bounds.
struct ViewShape
{
    float cx[4] = {};
    float cy[4] = {};
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool rotated = false;

    // Negative on the inner side of edge k.
    float Side(int k, float px, float py) const
    {
        // Cross product of the edge with the vector from its start to the point. For the quad
        // (0,100), (100,100), (100,0), (0,0), the point (50,50) gives (50 - 100) * 100 = -5000 at
        // edge 0, the inner side. Upright shapes list their corners the other way round, so
        // callers must use the edge tests only when rotated is set.
        const int n = (k + 1) % 4;
        const float ex = cx[n] - cx[k];
        const float ey = cy[n] - cy[k];
        return (py - cy[k]) * ex - (px - cx[k]) * ey;
    }
    // True when all four corners of the box lie on the outer side of one edge.
    bool BoxOutsideOneEdge(const Box& b) const
    {
        const float xs[4] = {b.left, b.right, b.right, b.left};
        const float ys[4] = {b.top, b.top, b.bottom, b.bottom};
        for (int k = 0; k < 4; ++k)
        {
            bool all = true;
            for (int c = 0; c < 4 && all; ++c)
            {
                // A corner on the edge counts as outside here but as inside in BoxInside, so a box
                // lying against an edge, from either side, does not count as crossing it.
                all = Side(k, xs[c], ys[c]) >= 0.0f;
            }
            if (all)
            {
                return true;
            }
        }
        return false;
    }
    bool BoxInside(const Box& b) const
    {
        const float xs[4] = {b.left, b.right, b.right, b.left};
        const float ys[4] = {b.top, b.top, b.bottom, b.bottom};
        for (int k = 0; k < 4; ++k)
        {
            for (int c = 0; c < 4; ++c)
            {
                if (Side(k, xs[c], ys[c]) > 0.0f)
                {
                    return false;
                }
            }
        }
        return true;
    }
    bool OutsideBounds(const Box& b) const
    {
        // Strict comparisons: a box that just touches the bounds is not outside.
        return b.right < left || b.left > right || b.bottom < top || b.top > bottom;
    }
};

void BoundsOfCorners(ViewShape& shape)
{
    // Truncation goes toward zero, so bounds of -10.7 and 10.7 become -10 and 10.
    shape.left = std::trunc(*std::min_element(shape.cx, shape.cx + 4));
    shape.right = std::trunc(*std::max_element(shape.cx, shape.cx + 4));
    shape.top = std::trunc(*std::min_element(shape.cy, shape.cy + 4));
    shape.bottom = std::trunc(*std::max_element(shape.cy, shape.cy + 4));
}

ViewShape MakeViewShape(const CRoomView& view, float angle)
{
    ViewShape shape;
    if (g_version2)
    {
        // Here the camera defines the shape and the angle argument is not used. Without a camera
        // the shape stays all zero and upright.
        CViewCamera* camera = g_CM().GetCamera(view.cameraId);
        if (camera == nullptr)
        {
            return shape;
        }
        // The inverse matrix read below is current only once a pending rebuild is done.
        if (camera->NeedsUpdate())
        {
            camera->Rebuild();
        }
        // The clip-space corners (-1, 1), (1, 1), (1, -1), (-1, -1) taken back into the room.
        const Matrix& m = camera->inverseViewProjection;
        const float clipX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
        const float clipY[4] = {1.0f, 1.0f, -1.0f, -1.0f};
        for (int k = 0; k < 4; ++k)
        {
            // Takes z as 0 and does not divide by w, which is exact for a projection without
            // perspective.
            shape.cx[k] = m[0] * clipX[k] + m[4] * clipY[k] + m[12];
            shape.cy[k] = m[1] * clipX[k] + m[5] * clipY[k] + m[13];
        }
        BoundsOfCorners(shape);
        // Set whatever way the camera is turned, because the corners may be rotated and the edge
        // tests must then run.
        shape.rotated = true;
        return shape;
    }
    const float x = static_cast<float>(view.viewX);
    const float y = static_cast<float>(view.viewY);
    const float w = static_cast<float>(view.viewWidth);
    const float h = static_cast<float>(view.viewHeight);
    if (angle <= 0.0001f)
    {
        shape.left = std::round(x);
        shape.top = std::round(y);
        shape.right = std::round(x + w);
        shape.bottom = std::round(y + h);
        const float xs[4] = {shape.left, shape.right, shape.right, shape.left};
        const float ys[4] = {shape.top, shape.top, shape.bottom, shape.bottom};
        std::copy(xs, xs + 4, shape.cx);
        std::copy(ys, ys + 4, shape.cy);
        return shape;
    }
    // Degrees to radians. A 200 by 100 view at (0, 0) turned by 90 has its centre at (100, 50) and
    // t of about -1.57; corner 0 lands near (50, -50) and corner 2 near (150, 150), so the bounds
    // become about 100 wide and 200 high.
    const float t = -angle * 0.017453292f;
    const float hw = w * 0.5f;
    const float hh = h * 0.5f;
    const float centreX = x + hw;
    const float centreY = y + hh;
    const float ox[4] = {-hw, hw, hw, -hw};
    const float oy[4] = {hh, hh, -hh, -hh};
    for (int k = 0; k < 4; ++k)
    {
        shape.cx[k] = centreX + ox[k] * std::cos(t) + oy[k] * std::sin(t);
        shape.cy[k] = centreY - ox[k] * std::sin(t) + oy[k] * std::cos(t);
    }
    BoundsOfCorners(shape);
    shape.rotated = true;
    return shape;
}

bool OutsideView(const ViewShape& view, const Box& box, bool hasBox)
{
    if (!hasBox)
    {
        if (view.OutsideBounds(box))
        {
            return true;
        }
        if (view.rotated)
        {
            // The bounds of a turned view are larger than the view, so a point within them can
            // still lie beyond an edge; one such edge is enough.
            for (int k = 0; k < 4; ++k)
            {
                if (view.Side(k, box.left, box.top) > 0.0f)
                {
                    return true;
                }
            }
        }
        return false;
    }
    if (view.OutsideBounds(box))
    {
        return true;
    }
    // The bounds test covers the box's axes and the edge test the view's, which together tell
    // whether the two shapes are apart. Bounds alone would miss a box in the corner between a
    // turned view and its bounds.
    return view.rotated && view.BoxOutsideOneEdge(box);
}

bool OnViewBoundary(const ViewShape& view, const Box& box)
{
    if (view.OutsideBounds(box))
    {
        return false;
    }
    if (!view.rotated)
    {
        // Touching from inside counts for an upright view: with the right bound at 100, a box from
        // 90 to 100 is on the boundary. The rotated case below needs a real crossing.
        return box.right >= view.right || box.left <= view.left || box.bottom >= view.bottom ||
               box.top <= view.top;
    }
    return !view.BoxOutsideOneEdge(box) && !view.BoxInside(box);
}

}  // namespace

void PerformStepEvents(int32_t number)
{
    PerformListEvent(kEventStep, number);
}

void PerformMouseEventAll(int32_t number)
{
    PerformListEvent(kEventMouse, number);
}

void PerformMouseEventOnInstance(int32_t number)
{
    const int64_t stamp = EventPass_TakeStamp();
    EventPass_WalkList(kEventMouse, number, stamp, [&](CInstance* instance) {
        // The hit test is made right before each instance's event, so whatever earlier handlers
        // moved is taken into account.
        if (UnderMouse(instance))
        {
            PerformInstanceEvent(instance, instance, kEventMouse, number);
        }
    });
}

void PerformAsyncEvent(int32_t number)
{
    if (number < kAsyncFirst || number > kAsyncLast || number == kAsyncNeverDelivered)
    {
        return;
    }
    // Sequences on the room's layers get the event before the instances do.
    SERVICE_CALL(g_eventPassHooks, sequenceRoomEvent, kEventOther, number);
    const int64_t stamp = EventPass_TakeStamp();
    EventPass_WalkList(kEventOther, number, stamp, [&](CInstance* instance) {
        PerformEventUnchecked(instance, instance, instance->objectIndex, kEventOther, number);
    });
}

void Timeline_Step()
{
    if (g_runningRoom == nullptr)
    {
        return;
    }
    const int64_t stamp = EventPass_TakeStamp();
    CInstance* instance = g_runningRoom->active.first;
    while (instance != nullptr)
    {
        // Read before the timeline code runs, because that code may take this instance out of the
        // list.
        CInstance* next = instance->activeNext;
        if (!EventPass_Skips(instance, stamp) &&
            (instance->instanceFlags & kInstanceTimelineRunning) != 0 &&
            instance->pathTimeline != nullptr && instance->pathTimeline->timelineIndex >= 0)
        {
            TimelineView timeline;
            timeline.index = instance->pathTimeline->timelineIndex;
            timeline.line = TimeLine_Get(timeline.index);
            // A missing or empty timeline leaves the count at 0 and is skipped, since StepTimeline
            // reads the last moment.
            timeline.count = timeline.line != nullptr ? timeline.line->GetMomentCount() : 0;
            if (timeline.count > 0)
            {
                StepTimeline(instance, timeline);
            }
        }
        instance = next;
    }
}

void Alarm_Step()
{
    const int64_t stamp = EventPass_TakeStamp();
    for (int32_t i = 0; i < kAlarmCount; ++i)
    {
        EventPass_WalkList(kEventAlarm, i, stamp, [&](CInstance* instance) {
            // An alarm set to 3 goes to 2, 1 and 0 and fires on the third pass; the next pass
            // takes it from 0 to -1, where it rests. Counting comes before the event, so a handler
            // can set its alarm anew. Alarms go in number order, so a higher alarm set by a lower
            // one's handler can already count down in this pass.
            const int32_t alarm = instance->GetAlarm(i);
            if (alarm >= 0)
            {
                instance->SetAlarm(i, alarm - 1);
            }
            if (instance->GetAlarm(i) == 0)
            {
                PerformInstanceEvent(instance, instance, kEventAlarm, i);
            }
        });
    }
}

void Keyboard_Step()
{
    const KeyStateTables& keys = g_keyStateTables;
    // Starting from the stored flags lets activity outside the key range scanned below count too.
    // A press counts as down, which covers a key pressed and let go within one step.
    bool anyPressed = keys.anyPressed;
    bool anyReleased = keys.anyReleased;
    bool anyDown = keys.anyDown || keys.anyPressed;
    for (int32_t k = kFirstKey; k < kKeyCount; ++k)
    {
        if (IO_KeyDown(k) || IO_KeyPressed(k))
        {
            anyDown = true;
            PerformListEvent(kEventKeyboard, k);
            // Asked again after the keyboard event, whose code may have changed the input state.
            if (IO_KeyPressed(k))
            {
                anyPressed = true;
                PerformListEvent(kEventKeyPress, k);
            }
        }
        if (IO_KeyReleased(k))
        {
            anyReleased = true;
            PerformListEvent(kEventKeyRelease, k);
        }
    }
    // Number 1 stands for any key and 0 for no key, so each of the three kinds gets exactly one of
    // the two per pass.
    PerformListEvent(kEventKeyboard, anyDown ? 1 : 0);
    PerformListEvent(kEventKeyPress, anyPressed ? 1 : 0);
    PerformListEvent(kEventKeyRelease, anyReleased ? 1 : 0);
}

void Mouse_Step()
{
    // A hidden window ends the pass before the gestures and leaves both stored positions as they
    // were.
    if (SERVICE_FILLED(g_eventPassHooks, windowVisible) && !g_eventPassHooks.windowVisible())
    {
        return;
    }
    SERVICE_CALL(g_eventPassHooks, gestureUpdate);
    g_mouseRoomPreviousX = g_mouseRoomX;
    g_mouseRoomPreviousY = g_mouseRoomY;
    // The pointer in room space, through the view under it.
    g_mouseRoomX = static_cast<int32_t>(GR_Window_GetDeviceMouseRoomX(0));
    g_mouseRoomY = static_cast<int32_t>(GR_Window_GetDeviceMouseRoomY(0));

    const auto held = [] {
        bool any = false;
        for (int32_t b = 1; b <= 3; ++b)
        {
            if (IO_MouseButtonDown(b, 0) || IO_MouseButtonPressed(b, 0))
            {
                any = true;
                // Buttons 1 to 3 map to instance events 0 to 2 and room-wide events 50 to 52. A
                // press counts as held, so a click shorter than a step is still seen. Event 3 runs
                // when no button is held.
                PerformMouseEventOnInstance(b - 1);
                PerformMouseEventAll(b + 49);
            }
        }
        if (!any)
        {
            PerformMouseEventOnInstance(kMouseNoButton);
        }
    };
    const auto pressed = [] {
        for (int32_t b = 1; b <= 3; ++b)
        {
            if (IO_MouseButtonPressed(b, 0))
            {
                // Instance events 4 to 6, then the shared event 12, then 53 to 55. Releases below
                // follow the same plan with 7 to 9, 13 and 56 to 58.
                PerformMouseEventOnInstance(b + 3);
                PerformMouseEventAll(kMouseGlobalPressed);
                PerformMouseEventAll(b + 52);
            }
        }
    };
    // With g_version2 set, press events come before held ones, otherwise after them. Handlers that
    // prepare something on a press can depend on this order.
    if (g_version2)
    {
        pressed();
        held();
    }
    else
    {
        held();
        pressed();
    }
    for (int32_t b = 1; b <= 3; ++b)
    {
        if (IO_MouseButtonReleased(b, 0))
        {
            PerformMouseEventOnInstance(b + 6);
            PerformMouseEventAll(kMouseGlobalReleased);
            PerformMouseEventAll(b + 55);
        }
    }
    MouseEnterLeave_Step();
    if (IO_WheelUp(0))
    {
        PerformMouseEventAll(kMouseWheelUp);
    }
    if (IO_WheelDown(0))
    {
        PerformMouseEventAll(kMouseWheelDown);
    }
}

void MouseEnterLeave_Step()
{
    const int64_t stamp = EventPass_TakeStamp();
    const auto update = [&](CInstance* instance) {
        // An instance on both the enter and the leave list must be updated once: a second update
        // would find no change and wipe out the change bits.
        if (instance->eventPassStamp >= stamp)
        {
            return;
        }
        instance->eventPassStamp = stamp;
        // The low two bits hold the present state, 1 for over and 2 for off, and the next two the
        // bits that changed. Coming on turns 2 into ((2 ^ 1) << 2) | 1 = 13, which passes the
        // enter test; going off turns 1 into 14, which passes the leave test. Staying over gives 1
        // and no event.
        const int16_t now = UnderMouse(instance) ? 1 : 2;
        instance->mouseState =
            static_cast<int16_t>((((instance->mouseState & 3) ^ now) << 2) | now);
    };
    // The walk admits stamps up to the pass's; the update itself skips those already at it.
    EventPass_WalkList(kEventMouse, kMouseEnter, stamp, update);
    EventPass_WalkList(kEventMouse, kMouseLeave, stamp, update);

    // The states are settled before the first event, so a handler that moves instances does not
    // change which of them enter or leave in this pass.
    const int64_t enterStamp = EventPass_TakeStamp();
    EventPass_WalkList(kEventMouse, kMouseEnter, enterStamp, [](CInstance* instance) {
        if ((instance->mouseState & 0x4) != 0 && (instance->mouseState & 0x1) != 0)
        {
            PerformInstanceEvent(instance, instance, kEventMouse, kMouseEnter);
        }
    });
    const int64_t leaveStamp = EventPass_TakeStamp();
    EventPass_WalkList(kEventMouse, kMouseLeave, leaveStamp, [](CInstance* instance) {
        if ((instance->mouseState & 0x8) != 0 && (instance->mouseState & 0x2) != 0)
        {
            PerformInstanceEvent(instance, instance, kEventMouse, kMouseLeave);
        }
    });
}

void Other_Step()
{
    const CGameRoom* room = g_runningRoom;
    if (room == nullptr)
    {
        return;
    }
    const float w = static_cast<float>(room->width);
    const float h = static_cast<float>(room->height);

    int64_t stamp = EventPass_TakeStamp();
    EventPass_WalkList(kEventOther, kOtherOutsideRoom, stamp, [&](CInstance* instance) {
        Box b;
        InstanceBox(instance, b);
        // Strict, so an instance touching the room's edge is not outside yet. The flag limits the
        // event to once per departure and follows the value computed here, even if the handler
        // moves the instance back in.
        const bool outside = b.right < 0.0f || b.left > w || b.bottom < 0.0f || b.top > h;
        if (outside && (instance->instanceFlags & kInstanceWasOutside) == 0)
        {
            PerformInstanceEvent(instance, instance, kEventOther, kOtherOutsideRoom);
        }
        // Reads the flags afresh after the event, which keeps changes the handler made to other
        // flags.
        instance->instanceFlags = outside ? instance->instanceFlags | kInstanceWasOutside
                                          : instance->instanceFlags & ~kInstanceWasOutside;
    });

    stamp = EventPass_TakeStamp();
    EventPass_WalkList(kEventOther, kOtherIntersectBoundary, stamp, [&](CInstance* instance) {
        Box b;
        const bool hasBox = InstanceBox(instance, b);
        // No flag guards this event, so it repeats in each pass while the condition holds, also
        // for an instance wholly outside the room.
        const bool crosses = hasBox ? (b.left < 0.0f || b.right > w || b.top < 0.0f || b.bottom > h)
                                    : (b.left < 0.0f || b.left > w || b.top < 0.0f || b.top > h);
        if (crosses)
        {
            PerformInstanceEvent(instance, instance, kEventOther, kOtherIntersectBoundary);
        }
    });

    if (!room->viewsEnabled)
    {
        return;
    }
    ViewShape views[kViewCount];
    bool visible[kViewCount] = {};
    // Shapes and visibility are fixed before the first view event, so a handler that moves a view
    // affects the next pass, not this one.
    for (int32_t j = 0; j < kViewCount; ++j)
    {
        visible[j] = room->views[j].visible;
        if (visible[j])
        {
            views[j] = MakeViewShape(room->views[j], room->views[j].angle);
        }
    }
    stamp = EventPass_TakeStamp();
    for (int32_t j = 0; j < kViewCount; ++j)
    {
        if (!visible[j])
        {
            continue;
        }
        EventPass_WalkList(kEventOther, kOtherOutsideView + j, stamp, [&](CInstance* instance) {
            Box b;
            const bool hasBox = InstanceBox(instance, b);
            if (OutsideView(views[j], b, hasBox))
            {
                PerformInstanceEvent(instance, instance, kEventOther, kOtherOutsideView + j);
            }
        });
    }
    stamp = EventPass_TakeStamp();
    for (int32_t j = 0; j < kViewCount; ++j)
    {
        if (!visible[j])
        {
            continue;
        }
        EventPass_WalkList(kEventOther, kOtherBoundaryView + j, stamp, [&](CInstance* instance) {
            Box b;
            // An instance without a box has no extent that could cross an edge and is left out.
            if (InstanceBox(instance, b) && OnViewBoundary(views[j], b))
            {
                PerformInstanceEvent(instance, instance, kEventOther, kOtherBoundaryView + j);
            }
        });
    }
}

void Async_Step()
{
    // Workers that have ended hand their requests over before the walk.
    Http_ReapThreads();
    // Both locks are held until the function returns, also while completions and event handlers
    // run.
    MutexGuard requests(HttpMutex());
    const DsMutexGuard structures;
    const auto destroyMap = [](int32_t map) {
        // The handler may already have destroyed the map, so its existence is checked first.
        if (map >= 0 && DS_MapGet(map) != nullptr)
        {
            DS_MapDestroy(map);
        }
    };

    HTTP_REQ_CONTEXT* previous = nullptr;
    HTTP_REQ_CONTEXT* request = g_pHttpHead;
    while (request != nullptr)
    {
        if (!request->m_Active)
        {
            previous = request;
            request = request->m_pNext;
            continue;
        }
        if (request->m_pProcess != nullptr)
        {
            request->m_pProcess(request);
        }
        // Read after m_pProcess, which may advance the state. Acquire ordering makes visible what
        // another thread wrote before a release store of this state.
        const uint32_t state = request->m_State.load(std::memory_order_acquire);
        if (state == kRequestReceiving)
        {
            // Progress report: status 1 with the byte counts so far. The request stays in the
            // list, and the map lives just for the length of the event.
            if (request->m_pCompletion != nullptr)
            {
                const DSMapPair pairs[] = {
                    {"id", double(request->m_ID), nullptr},
                    {"status", 1.0, nullptr},
                    {"url", 0.0, request->m_pURL != nullptr ? request->m_pURL : ""},
                    {"contentLength", double(request->m_ContentLength.load()), nullptr},
                    {"sizeDownloaded", double(request->m_BytesReceived.load()), nullptr}};
                const int32_t map = DS_MapCreateFromPairs(pairs);
                g_asyncLoadMapId = map;
                PerformAsyncEvent(kAsyncHttp);
                destroyMap(map);
                g_asyncLoadMapId = -1;
            }
            previous = request;
            request = request->m_pNext;
            continue;
        }
        if (state != kRequestDone)
        {
            previous = request;
            request = request->m_pNext;
            continue;
        }
        (previous != nullptr ? previous->m_pNext : g_pHttpHead) = request->m_pNext;
        // The request is already off the list, so completion and handlers can change the list
        // without meeting it. It is freed after its cleanup, as both callbacks still use it.
        request->m_pNext = nullptr;
        g_asyncLoadMapId = -1;
        int32_t map = -1;
        if (request->m_pCompletion != nullptr)
        {
            const int32_t number = request->m_pCompletion(request, request->m_pUserData, &map);
            g_asyncLoadMapId = map;
            // The completion's result is the event number: below 60 no event runs, but a map it
            // made is still destroyed.
            if (number >= kAsyncFirst)
            {
                PerformAsyncEvent(number);
            }
        }
        destroyMap(map);
        g_asyncLoadMapId = -1;
        if (request->m_pCleanup != nullptr)
        {
            request->m_pCleanup(request);
        }
        delete request;
        // A handler may have changed the list: start again from its head.
        previous = nullptr;
        request = g_pHttpHead;
    }
}

}  // namespace runner
