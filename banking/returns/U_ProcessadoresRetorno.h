// The ten return processors in one table: the entry point's suffix, the processor and its line
// parser, for the tools that run them all (fuzzing, benchmarks, the demo).
#pragma once
#include <memory>
#include <vector>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

struct TProcessadorRetorno {
    const char* nome;   // ex_processar_retorno_<nome>
    void (*processa)(TF_Processar_Retorno** formulario);
    std::unique_ptr<TLeitorRetorno> (*leitor)();
    int largura;        // the layout's record width
};

const std::vector<TProcessadorRetorno>& ProcessadoresRetorno();

}  // namespace vorna
