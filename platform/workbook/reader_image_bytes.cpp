// The bytes of the reader child's program (reader_main), taken into this object when the client
// is built, so that the reader is always the running client's own and no second program is
// installed beside it.
#include "platform/workbook/reader_image_bytes.h"

#ifndef PELLORA_READER_IMAGE
#error "PELLORA_READER_IMAGE names the built reader program"
#endif

asm(".pushsection .rodata.pellora_reader_image,\"a\",@progbits\n"
    ".balign 64\n"
    ".globl pellora_reader_image_begin\n"
    ".hidden pellora_reader_image_begin\n"
    "pellora_reader_image_begin:\n"
    ".incbin \"" PELLORA_READER_IMAGE
    "\"\n"
    ".globl pellora_reader_image_end\n"
    ".hidden pellora_reader_image_end\n"
    "pellora_reader_image_end:\n"
    ".popsection\n");

extern "C" const unsigned char pellora_reader_image_begin[];
extern "C" const unsigned char pellora_reader_image_end[];

namespace pellora::workbook {

std::string_view ReaderImageBytes() {
    return {reinterpret_cast<const char*>(pellora_reader_image_begin),
            static_cast<std::size_t>(pellora_reader_image_end - pellora_reader_image_begin)};
}

}  // namespace pellora::workbook
