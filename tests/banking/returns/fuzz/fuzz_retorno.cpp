// The libFuzzer entry for the return files' line parsers (no database): the first byte picks the
// layout, the rest is the file. An input may end normally, in the refusal of a remittance or in
// the conversion error that names its line; any other exception, a sanitizer report, IDs that do
// not increase or more records than lines is a finding. Built by `make fuzz` with clang, seeded
// with the demo's return files: build/fuzz/fuzz_retorno -max_len=16384 build/fuzz/seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/banking/returns/fuzz/FalhaDaLeitura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const auto& processadores = vorna::ProcessadoresRetorno();
    if (tamanho == 0) return 0;
    const vorna::TProcessadorRetorno& p = processadores[dados[0] % processadores.size()];
    if (!vorna::FalhaDaLeitura(p, std::string(reinterpret_cast<const char*>(dados) + 1, tamanho - 1)).empty())
        std::abort();
    return 0;
}
