// VMVerify: the check a code buffer from outside (the debugger link) must pass before it runs.
//
// The verifier walks every path through the code with an abstract stack of item types: every
// instruction must begin on a word the walk reaches from the start, be an opcode the interpreter
// knows with its operand inside the code, and find on the stack the items it pops (a variable or
// string item only where one was pushed, so raw bytes never become a value). Branch targets must
// be instruction boundaries, paths that meet must agree on the stack, local slots, string indices
// and call targets must name something, and the stack stays below a bound. Forms whose stack
// effect depends on run-time values (an instance number popped from the stack that no constant
// push fixes, the with statement, the pop swap form, try hooks and breakpoints) are refused.
//
// pushv must push a variable (it has no operand to push anything else from), and the result of
// an arithmetic operation is a value or a typed item by the same rule the operations follow
// (VM_BinaryValueForm). The walk keeps an abstract stack only where paths meet (the entry and the
// branch targets) and refuses code whose stacks there would hold more than a budget growing with
// the code's length: memory stays linear in the code size.
//
// A buffer that fails is refused with the message; it never runs. Code that passed runs with the
// run's verified flag set: the first error cuts it short (an operation that failed leaves a stack
// the walk did not model), and built-ins whose forms the verifier refuses refuse to be reached
// another way.
//
// Thread: main thread.
#pragma once

#include "Files/Code/VM/VMTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class VMBuffer;

struct VMVerifyLimits
{
    int32_t localsCount = 0;       // local slots below this may be named
    int32_t dataStringCount = 0;   // type-6 string indices below this
    int32_t debugStringCount = 0;  // type-7 string indices below this
    int32_t maxStackBytes = 8192;  // the deepest the stack may grow
    int32_t entryOffset = 0;       // where the run starts
};

struct VMVerifyResult
{
    bool ok = false;
    std::string message;  // "" when ok
    int32_t offset = -1;  // the offending instruction, -1 for the buffer as a whole
};

VMVerifyResult VM_VerifyCode(std::span<const uint8_t> code, const VMVerifyLimits& limits);
VMVerifyResult VM_Verify(const VMBuffer& buffer, const VMVerifyLimits& limits);

// The items on the stack of code that passed the verifier as the instruction at an offset begins,
// bottom item first, each as the type it is held as: kVMTypeInt32 (4 raw bytes), kVMTypeDouble
// (8 raw bytes), kVMTypeVariable or kVMTypeString.
// untouched counts the bottom items that the instruction itself leaves alone (it pops none of
// them); after holds the items as the instruction has run (a ret without the value it pops, an
// exit as it found them). found is false when the walk never reaches the offset.
struct VMStackShape
{
    bool found = false;
    std::vector<uint32_t> types;
    size_t untouched = 0;
    std::vector<uint32_t> after;
};

VMStackShape VM_StackShapeAt(const VMBuffer& buffer, const VMVerifyLimits& limits, int32_t at);

}  // namespace runner
