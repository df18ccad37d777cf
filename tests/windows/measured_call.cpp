// A 32-bit host's call with the stack pointer measured, which ends where it was only when
// the callee removed exactly its argument words (stdcall).
#include "tests/host/loaded_library.h"

namespace morvex::tests {
namespace {

// Calls `function` with the `count` words at `words` pushed last first (the stack 16-byte
// aligned at the call), its result to `*result`; answers how far the stack pointer ended from
// where it was (minus the words' size for cdecl). In assembly, so that no compiler restores it.
__attribute__((naked, noinline)) std::int32_t callMeasured(const void *, const HostWord *,
                                                           std::size_t, HostWord *) {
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

HostWord callWithWords(const void *function, const std::vector<HostWord> &words) {
  HostWord result = 0;
  EXPECT_EQ(callMeasured(function, words.data(), words.size(), &result), 0)
      << "the stack pointer moved";
  return result;
}

} // namespace morvex::tests
