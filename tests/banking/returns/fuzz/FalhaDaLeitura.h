// What a return file, however mangled, may do to a line parser: end normally, in the refusal of
// a remittance or in the conversion error that names its line, with IDs that increase and no more
// records than lines. Shared by the mutation test and the libFuzzer entry.
#pragma once
#include <memory>
#include <string>

#include "banking/returns/U_ProcessadoresRetorno.h"
#include "banking/returns/U_ProcessarRetorno.h"
#include "platform/base/SysUtils.h"

namespace vorna {

inline bool ErroDeConversaoComLinha(const std::string& mensagem) {
    return mensagem.rfind("Arquivo de retorno, linha ", 0) == 0;
}

// "" when the parser behaved; otherwise what it did. Any other exception leaves the call.
inline std::string FalhaDaLeitura(const TProcessadorRetorno& p, const std::string& bytes) {
    TArquivoRetorno arquivo = TArquivoRetorno::DeBytes(bytes);
    std::unique_ptr<TLeitorRetorno> leitor = p.leitor();
    TEstadoTela tela;
    int registros = 0;
    int64_t ultimo = 0;
    std::string falha;
    try {
        LeRetorno(arquivo, *leitor, tela, [&](TRegistroRetorno& r) {
            ++registros;
            if (!falha.empty()) return;
            if (r.col[cID].tipo != TTipoValor::Inteiro) falha = "registro sem ID";
            else if (r.col[cID].n <= ultimo) falha = "ID " + std::to_string(r.col[cID].n) + " depois de " + std::to_string(ultimo);
            else if (r.erro && !ErroDeConversaoComLinha(MensagemConversao(*r.erro))) falha = "erro sem linha: " + MensagemConversao(*r.erro);
            ultimo = r.col[cID].n;
        });
    } catch (const EConvertError& e) {
        if (!ErroDeConversaoComLinha(e.Message())) falha = "EConvertError sem linha: " + e.Message();
    }
    const int linhas = TArquivoRetorno::DeBytes(bytes).ContaLinhas();
    if (falha.empty() && registros > linhas)
        falha = std::to_string(registros) + " registros em " + std::to_string(linhas) + " linhas";
    return falha;
}

}  // namespace vorna
