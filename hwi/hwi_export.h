// Marks what lib93TKHWI.so exports; everything else is hidden.
#pragma once
#define ZD30_HWI_EXPORT __attribute__((visibility("default")))
