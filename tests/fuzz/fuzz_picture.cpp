// Picture files: the header sizes and the GIF block walk.
#include "client/compose/picture_gif.h"
#include "client/compose/picture_header.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(picture) {
    (void)pellora::SniffPictureFormat(data);
    // The allowed-size check only runs when a header size was found.
    if (const auto size = pellora::PictureHeaderSize(data))
        (void)pellora::PictureSizeAllowed(*size);
    if (pellora::GifWalker::IsGif(data)) {
        // Frame cutting runs only on data that IsGif accepts.
        const pellora::GifWalker walker(data);
        (void)walker.CountGraphicBlocks();
        for (const pellora::GifFrameCut& cut : walker.CutFrames()) {
            // Each cut's bytes go into a new walker with no IsGif check, so the cut output must
            // survive walking too.
            const pellora::GifWalker frame(cut.bytes);
            (void)frame.CountGraphicBlocks();
        }
    }
}
