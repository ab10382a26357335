// The shared half of the bank classes: the answers of a bank without collection files, the rule
// helpers, and the start-up routine that registers the 28 classes in the library's order.
#include "boleto/engine/kvCobBanco.h"

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

// Gives bank classes their shared answers for collection files, two blank-value helpers and the
// start-up registration. A class states its kind through Arquivos(), and both file methods turn
// that into a false result or an exception naming the bank. kvCobrancaInitialization has to run
// before titles are processed, since it is what makes these bank classes known.
bool TkvBancoBase::GerarRemessa(TkvCobranca&, TStringList&) const {
    if (Arquivos() == TkvArquivosBanco::Falso) return false;
    throw Exception(Format("Geração de arquivo remessa não está disponível para o banco %s - %s",
                           {Numero(), GetNomeBanco()}));
}

bool TkvBancoBase::LerRetorno(TkvCobranca&, const TStringList&) const {
    switch (Arquivos()) {
        case TkvArquivosBanco::Falso:
            return false;
        case TkvArquivosBanco::IndisponivelRetornoRemessa:
            throw Exception(Format("Processamento de arquivo remessa não está disponível para o banco %s - %s",
                                   {Numero(), GetNomeBanco()}));
        case TkvArquivosBanco::Indisponivel:
            // Leaves the switch for the throw below, which speaks of "arquivo retorno".
            break;
    }
    throw Exception(Format("Processamento de arquivo retorno não está disponível para o banco %s - %s",
                           {Numero(), GetNomeBanco()}));
}

namespace kvcob {

bool EmBranco(std::string_view v) { return Trim(v).empty(); }

void UsoBanco7(const TkvTitulo& t, std::string& AUsoBanco) {
    // Z alone would turn a blank value into "0000000", hence the test first.
    if (!EmBranco(Conta(t).UsoBanco)) AUsoBanco = Z(Conta(t).UsoBanco, 7);
}

}  // namespace kvcob

void kvCobrancaInitialization() {
    // A new unit needs its function added here as well as declared in the header; otherwise its
    // class stays unregistered.
    static constexpr void (*unidades[])() = {
        RegistrarkvCob707, RegistrarkvCob237, RegistrarkvCob001, RegistrarkvCob004, RegistrarkvCob275,
        RegistrarkvCob356, RegistrarkvCob033, RegistrarkvCob341, RegistrarkvCob453, RegistrarkvCob422,
        RegistrarkvCob399, RegistrarkvCob479, RegistrarkvCob409, RegistrarkvCob347, RegistrarkvCob653,
        RegistrarkvCob745, RegistrarkvCob748, RegistrarkvCob756, RegistrarkvCob104, RegistrarkvCob246,
        RegistrarkvCob212, RegistrarkvCob643, RegistrarkvCob224, RegistrarkvCob021, RegistrarkvCob604,
        RegistrarkvCob329, RegistrarkvCob457, RegistrarkvCob094};
    // Runs in table order, so registration does not depend on how the units are linked.
    for (auto registrar : unidades) registrar();
}

}  // namespace vorna
