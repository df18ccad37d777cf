// The call itself is written in assembly, so that no compiler adjusts the stack pointer
// after it on the callee's behalf.
#include "tests/windows/measured_call.h"

static_assert(sizeof(void *) == 4, "the measured call is 32-bit x86 code");

namespace morvex::tests {
namespace {

// cdecl: (function, first of the words, number of words, where to put the result); answers
// the drift. The arguments are pushed last first, with the stack 16-byte aligned at the
// call; the stack pointer is put back from the frame pointer, whatever the callee did.
__attribute__((naked, noinline)) std::int32_t callWithWords(const void *, const host::HostWord *,
                                                            std::uint32_t, host::HostWord *) {
  __asm__(R"(
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi      # the words
    movl 16(%ebp), %ecx      # how many
    leal (,%ecx,4), %edx
    subl %edx, %esp
    andl $-16, %esp
    addl %edx, %esp
    movl %esp, %ebx          # where the stack pointer belongs after the call
1:  testl %ecx, %ecx
    jz 2f
    pushl -4(%esi,%ecx,4)    # the last word first
    decl %ecx
    jmp 1b
2:  call *8(%ebp)
    movl 20(%ebp), %ecx
    movl %eax, (%ecx)        # the callee's result
    movl %esp, %eax
    subl %ebx, %eax          # the drift
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
}

} // namespace

MeasuredCall callMeasured(const void *function, const std::vector<host::HostWord> &words) {
  MeasuredCall call{};
  call.stackDrift =
      callWithWords(function, words.data(), static_cast<std::uint32_t>(words.size()), &call.result);
  return call;
}

} // namespace morvex::tests
