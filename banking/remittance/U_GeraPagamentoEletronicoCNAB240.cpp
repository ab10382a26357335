// The generic CNAB 240 payment remittance: the common tables as they stand, with the bank code,
// name, layout version and density of the paying account, for every bank that takes them.
#include "banking/remittance/U_GeraPagamentoEletronicoCNAB240.h"

#include "banking/remittance/U_LeiauteCNAB240.h"
#include "host/api/HostPagamento.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

using namespace cnab240;

const RotaCNAB240 kRotas[] = {
    {"01", "045", "", {&SegmentoA, &SegmentoB}},
    {"03", "045", "", {&SegmentoA, &SegmentoB}},
    {"05", "045", "", {&SegmentoA, &SegmentoB}},
    {"41", "045", "", {&SegmentoA, &SegmentoB}},
    {"43", "045", "", {&SegmentoA, &SegmentoB}},
    {"30", "040", "", {&SegmentoJ, &SegmentoJ52}},
    {"31", "040", "", {&SegmentoJ, &SegmentoJ52}},
    {"11", "012", "", {&SegmentoO}, &SegmentoW},
    {"16", "012", "", {&SegmentoN16}},
    {"17", "012", "", {&SegmentoN17}},
    {"18", "012", "", {&SegmentoN18}},
};

// Bank 41 gives its credit lots the layout version of its own register.
std::string VersaoLote(const JobRemessa& job, const RotaCNAB240& rota) {
    TDataSet& conta = *job.Pagamento.Q_Parametro;
    if (std::string(rota.versao) == "045" && conta.FieldByName("CODIGO_BANCO")->AsString() == "41")
        return conta.FieldByName("VERSAO_LEIAUTE_ARQUIVO_PAGFOR")->AsString();
    return rota.versao;
}

const LeiauteCNAB240 kLeiaute{kRotas,        &HeaderArquivo, &HeaderLote, &TrailerLote, &TrailerArquivo,
                              RegraEncargos::Somas, false,    false,       false,        VersaoLote};

const RegraItem kRegras[] = {
    {"01 03 05 41 43 30 31", SemBancoFornecedor, kMensagemBancoFornecedor},
    {"02", SemAgenciaOuDigito, kMensagemAgencia},
    {"01 03 05 41 43", SemContaCompleta, kMensagemConta},
    {"31", CarteiraBradescoVazia, kMensagemCarteira},
    {"31", CodigoBarrasIncompleto, kMensagemLeitura},
    {"31", SemFatorVencimento, kMensagemFator},
    {"01", NumeroTituloInvalido, kMensagemNumeroTitulo},
    {nullptr, SemVersaoDensidade, kMensagemVersao, true},
    {"18", SemReceitaBruta, kMensagemReceita},
};
void Regras(JobRemessa& job) { AplicaRegras(job, kRegras); }

using Generico = cnab240::Banco<kLeiaute>;
const BancoRemessa kBanco{"/*PRG #7863*/", Regras, Generico::Escreve, Generico::Conhecida,
                          /*exigeFinalidade*/ true, /*pastaAparada*/ true};

}  // namespace

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco** pagamento, TF_Enviar_Pagamento_Banco_Senha* senha) {
    JobRemessa(**pagamento, *senha, kBanco).Executa();
}

}  // namespace vorna
