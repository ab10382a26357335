// The entry points libvorna.so exports to its host, with C linkage.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define VORNA_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
}
#endif
