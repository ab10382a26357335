// The libFuzzer entry for the return files' line parsers (no database): the first byte picks the
// layout, the rest is the file. An input may end normally, in the refusal of a remittance or in
// the conversion error that names its line; any other exception, a sanitizer report, IDs that do
// not increase or more records than lines is a finding. Built by `make fuzz` with clang, seeded
// with the demo's return files: build/fuzz/fuzz_retorno -max_len=16384 build/fuzz/seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "banking/returns/U_ProcessadoresRetorno.h"
#include "banking/returns/U_ProcessarRetorno.h"
#include "platform/base/SysUtils.h"

namespace {

[[noreturn]] void Achado() { std::abort(); }

void Le(const vorna::TProcessadorRetorno& p, std::string bytes) {
    using namespace vorna;
    const int linhas = TArquivoRetorno::DeBytes(bytes).ContaLinhas();
    TArquivoRetorno arquivo = TArquivoRetorno::DeBytes(std::move(bytes));
    std::unique_ptr<TLeitorRetorno> leitor = p.leitor();
    TEstadoTela tela;
    int registros = 0;
    int64_t ultimo = 0;
    try {
        LeRetorno(arquivo, *leitor, tela, [&](TRegistroRetorno& r) {
            ++registros;
            if (r.col[cID].tipo != TTipoValor::Inteiro || r.col[cID].n <= ultimo) Achado();
            ultimo = r.col[cID].n;
            if (r.erro && MensagemConversao(*r.erro).rfind("Arquivo de retorno, linha ", 0) != 0) Achado();
        });
    } catch (const EConvertError& e) {
        if (e.Message().rfind("Arquivo de retorno, linha ", 0) != 0) Achado();
    }
    if (registros > linhas) Achado();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const auto& processadores = vorna::ProcessadoresRetorno();
    if (tamanho == 0) return 0;
    const vorna::TProcessadorRetorno& p = processadores[dados[0] % processadores.size()];
    Le(p, std::string(reinterpret_cast<const char*>(dados) + 1, tamanho - 1));
    return 0;
}
