// The modality editor's screen against what each bank's pages bind: every column of the payment
// row that a page asks for has its bound control on that page, and every panel given a caption
// shows it. Then, per paying bank with a tribute page, one tribute payment typed into the editor
// by the scripted user and saved, and that row's remittance file written by the bank's generator:
// the typed values stand where the bank's layout puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "banking/remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "banking/remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "banking/remittance/U_GeraPagamentoEletronicoItau.h"
#include "banking/remittance/U_GeraPagamentoEletronicoReal.h"
#include "banking/remittance/U_GeraPagamentoEletronicoSantander.h"
#include "banking/remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "finance/payables/modalidade_codbar_fixture.h"
#include "host/HostDatabase.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/ui/Keys.h"

namespace vorna::test {
namespace {

using modalidade::ControlesDaTela;
using modalidade::TClasse;
using modalidade::TControleTela;

// Index of the screen table by control name, built on the first call and shared by the lookups
// below. The map holds pointers into what ControlesDaTela() returns, so that table has to stay in
// place, unmoved, for as long as the tests run.
const std::map<std::string, const TControleTela*>& PorNome() {
    static const std::map<std::string, const TControleTela*> m = [] {
        std::map<std::string, const TControleTela*> out;
        // Assignment through the index operator means that if two controls carried the same name,
        // the later one in the table would be the one found.
        for (const TControleTela& c : ControlesDaTela()) out[c.nome] = &c;
        return out;
    }();
    return m;
}
// Looks a control up by its exact name, case included, and returns null when the screen has none.
// The two climbs below use that null as their stop condition, and the tests use it to report a
// missing control.
const TControleTela* Acha(const std::string& nome) {
    auto i = PorNome().find(nome);
    return i == PorNome().end() ? nullptr : i->second;
}
// The tab sheet a control sits on: the nearest one among its parents.
std::string Pagina(const TControleTela& c) {
    // Starts at the parent, so a tab sheet is not its own page: asked about a nested sheet, this
    // gives the sheet around it. The climb ends at the first sheet or at a parent name the table
    // does not hold, so a chain of parents must never lead back to itself.
    for (const TControleTela* p = Acha(c.pai); p; p = Acha(p->pai))
        if (p->classe == TClasse::Aba) return p->nome;
    // No sheet among the parents gives an empty name, which matches none of the page names in
    // kCobertura.
    return "";
}
// True when the container is a parent of the control at whatever depth, not only the direct one. A
// control is not inside itself, which is why the caption test looks at the container's own caption
// separately.
bool Dentro(const TControleTela& c, const std::string& conteiner) {
    for (const TControleTela* p = Acha(c.pai); p; p = Acha(p->pai))
        if (p->nome == conteiner) return true;
    // Reached when the climb passes the topmost known parent without meeting the container,
    // including when the container's name is not on the screen.
    return false;
}

// ------------------------------------------------------------------ the screen table

// Per bank and page, the row's columns the page binds and the control that binds each.
struct PaginaBanco {
    // Only a label for the failure trace; the lookup goes by the page's name alone, so the same
    // bank may fill several entries.
    const char* banco;
    // Must be the name of a tab sheet, and of the innermost one around the controls listed. Fields
    // of a nested sheet belong in an entry of their own.
    const char* pagina;
    // Pairs of column first, control second. The same column may appear under several pages with a
    // different control on each, as TIPO_CONTRIBUINTE does for the tribute and IPVA pages.
    std::vector<std::pair<const char*, const char*>> colunas;
};

// clang-format off
const PaginaBanco kCobertura[] = {
    {"Banco do Brasil", "TabBrasil", {{"RAZAO_SOCIAL_FAVORECIDO", "dbeFavorecidoBB"}, {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaBB"},
        {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfFavorecidoBB"}}},
    {"Banco do Brasil", "TabCreditoCCBB", {{"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornBB"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornBB"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornBB"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornBB"}}},
    {"Banco do Brasil", "TabTributoBB", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoBB"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoBB"}, {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoBB"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoBB"},
        {"NUMERO_REFERENCIA_TRIBUTO", "dbeReferenciaTributoBB"}, {"ID_FGTS", "edtIdFGTSBB"},
        {"NUMERO_LACRE_CONECT_SOCIAL", "edtLacreConectSocialBB"},
        {"DIGITO_LACRE_CONECT_SOCIAL", "edtDigitoLacreConectSocialBB"}, {"EXERCICIO", "edtExercicioBB"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaTributoBB"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "edtReceitaTributoBB"},
        {"VALOR_OUTRAS_ENTIDADES", "edtValorOutrasEntidadesBB"}, {"INSCRICAO_ESTADUAL", "edtIeTributoBB"},
        {"CODIGO_DIVIDA_ATIVA", "edtDividaAtivaTributoBB"}, {"FINALIDADE_DOC", "edtTipoServicoTributoBB"}}},
    {"Santander", "TabSantander", {{"RAZAO_SOCIAL_FAVORECIDO", "dbeFavorecidoSantander"},
        {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaSantander"},
        {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfFavorecidoSantander"}, {"OBSERVACAO_PAGFOR", "dbeObservacaoSantander"}}},
    {"Santander", "TabCreditoCCSantander", {{"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornSantander"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornSantander"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornSantander"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornSantander"}, {"TIPO_CONTA", "rgTipoContaSantander"}}},
    {"Santander", "TabTributoSantander", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoSantander"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoSantander"},
        {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoSantander"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoSantander"}, {"ID_FGTS", "edtIdFGTSSantander"},
        {"NUMERO_LACRE_CONECT_SOCIAL", "edtLacreConectSocialSantander"},
        {"DIGITO_LACRE_CONECT_SOCIAL", "edtDigitoLacreConectSocialSantander"},
        {"EXERCICIO", "edtExercicioSantander"}, {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaTributoSantander"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "edtReceitaTributoSantander"},
        {"VALOR_OUTRAS_ENTIDADES", "edtValorOutrasEntidadesSantander"},
        {"INSCRICAO_ESTADUAL", "edtIeTributoSantander"}, {"CODIGO_DIVIDA_ATIVA", "edtDividaAtivaTributoSantander"},
        {"FINALIDADE_DOC", "edtTipoServicoTributoSantander"},
        {"NUMERO_REFERENCIA_TRIBUTO", "dbeReferenciaTributoSantander"}}},
    {"Santander", "TabIpvaSantander", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteIpvaSantander"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteIpvaSantander"},
        {"NOME_CONTRIBUINTE", "edtNomeContribuinteIpvaSantander"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaIpvaSantander"}, {"EXERCICIO", "edtExercicioIpvaSantander"},
        {"RENAVAM", "edtRenavamSantander"}, {"NOVO_RENAVAM", "edtNovoRenavamSantander"},
        {"UNIDADE_FEDERATIVA", "edtUnidadeFederativaSantander"}, {"CODIGO_MUNICIPIO", "edtCodigoMunicipioSantander"},
        {"PLACA", "edtPlacaSantander"}, {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaIpvaSantander"}}},
    {"Santander", "TabContasTributosComCodigoBarrasSantander", {
        {"CODIGO_BARRA_BOLETO", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO1", "edtLinDig1SantanderCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO2", "edtLinDig2SantanderCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO3", "edtLinDig3SantanderCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO4", "edtLinDig4SantanderCtaTriComCodigoBarra"},
        {"DATA_VENCIMENTO_BOLETO", "edtDataVencimentoSantanderCtaTriComCodigoBarra"},
        {"DATA_PAGAMENTO_BOLETO", "edtDataPagamentoSantanderCtaTriComCodigoBarra"},
        {"VALOR", "edtValorSantanderCtaTriComCodigoBarra"}}},
    {"Banrisul", "tabBanrisul", {{"RAZAO_SOCIAL_FAVORECIDO", "edtBanrisulFavorecido"},
        {"TIPO_PESSOA_FAVORECIDO", "rgBanrisulTipoPessoaFavorecido"},
        {"CNPJ_CPF_FAVORECIDO", "edtBanrisulCnpjCpfFavorecido"}}},
    {"Banrisul", "tabBanrisulContaCorrente", {{"CODIGO_AGENCIA_FORNECEDOR", "edtBanrisulAgenciaFornecedor"},
        {"DIGITO_AGENCIA_FORNECEDOR", "edtBanrisulDigitoAgenciaFornecedor"},
        {"CONTA_CORRENTE_FORNECEDOR", "edtBanrisulContaCorrenteFornecedor"},
        {"DIGITO_CONTA_FORNECEDOR", "edtBanrisulDigitoContaCorrenteFornecedor"},
        {"TIPO_CONTA", "ckb_Banrisul_tipo_conta_pix"}}},
    {"Banrisul", "tabBanrisulTributo", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoBanrisul"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoBanrisul"},
        {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoBanrisul"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoBanrisul"},
        {"NUMERO_REFERENCIA_TRIBUTO", "edtBanrisulTributoNumeroReferencia"},
        {"CODIGO_PARAMETRO_PAG_INSS", "edtBanrisulTributoCodPagamento"}, {"EXERCICIO", "edtExercicioBanrisul"},
        {"PAGAMENTO_FGTS", "cxDBCheckBox2"}}},
    {"Bradesco PagFor", "TabBradesco", {{"VALOR", "DBEdit1"}, {"RAZAO_SOCIAL_FAVORECIDO", "DBEdit32"},
        {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaPagFor"}, {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfPagFor"}}},
    {"Bradesco PagFor", "TabSheet_cc", {{"CODIGO_BANCO_FORNECEDOR", "DBEdit19"},
        {"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornPagFor"}, {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornPagFor"},
        {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornPagFor"}, {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornPagFor"},
        {"TIPO_CONTA", "rgTipoContaPagFor"}, {"TIPO_DOCUMENTO", "rgTipoDocumentoPagFor"},
        {"HORA_CONSULTA_SALDO", "edtHoraConsultaSaldo"}}},
    {"Bradesco PagFor", "TabSheet_doc", {{"CODIGO_BANCO_FORNECEDOR", "DBEdit26"},
        {"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornDocPagFor"}, {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornDocPagFor"},
        {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornDocPagFor"}, {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornDocPagFor"},
        {"TIPO_CONTA", "rgTipoContaDocPagFor"}, {"HORA_CONSULTA_SALDO", "edtHoraConsultaSaldoDoc"}}},
    {"Bradesco PagFor", "TabSheet_ChequeOp", {{"INSTRUCAO", "Edit1"},
        {"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornChequeOpPagFor"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornChequeOpPagFor"},
        {"HORA_CONSULTA_SALDO", "edtHoraConsultaSaldoChequeOp"}}},
    {"Bradesco PagFor", "TabDDA", {{"CODIGO_BANCO_FORNECEDOR", "DBEdit115"}, {"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornDDA"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornDDA"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornDDA"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornDDA"}, {"TIPO_CONTA", "cxDBRadioGroup10"},
        {"TIPO_DOCUMENTO", "cxDBRadioGroup18"}, {"CODIGO_RASTREAMENTO", "edtCodigoRastreamentoDDA"},
        {"MOEDA", "edtMoedaDDA"}, {"CAMPO_LIVRE", "edtCampoLivreDDA"},
        {"DIGITO_CODIGO_BARRA", "edtDigitoCodigoBarraDDA"}, {"RECONHECIMENTO_DIVIDA", "edtReconhecimentoDividaDDA"},
        {"CODIGO_MOTIVO_ALEGACAO", "edtCodigoMotivoAlegacaoDDA"}}},
    {"Bradesco CNAB 240", "TabBradescoCNAB240", {{"RAZAO_SOCIAL_FAVORECIDO", "dbeFavorecidoBradesco"},
        {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaBradesco"}, {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfFavorecidoBradesco"}}},
    {"Bradesco CNAB 240", "TabCreditoCCBradesco", {{"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornBradesco"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornBradesco"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornBradesco"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornBradesco"}}},
    {"Bradesco CNAB 240", "TabTributoBradesco", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoBradesco"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoBradesco"},
        {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoBradesco"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoBradesco"}, {"EXERCICIO", "edtExercicioBradesco"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaTributoBradesco"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "edtReceitaTributoBradesco"},
        {"VALOR_OUTRAS_ENTIDADES", "edtValorOutrasEntidadesBradesco"},
        {"INSCRICAO_ESTADUAL", "edtIeTributoBradesco"}, {"CODIGO_DIVIDA_ATIVA", "edtDividaAtivaTributoBradesco"},
        {"VALOR_HONORARIO", "edtHonorarioBradesco"}, {"CODIGO_PARAMETRO_PAG_INSS", "dbtCodigoPagamentoBradesco"},
        {"FINALIDADE_DOC", "edtTipoServicoTributoBradesco"},
        {"NUMERO_REFERENCIA_TRIBUTO", "edtNumReferenciaBradesco"}}},
    {"Bradesco CNAB 240", "TabIpvaBradeco", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteIpvaBradesco"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteIpvaBradesco"},
        {"NOME_CONTRIBUINTE", "edtNomeContribuinteIpvaBradesco"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaIpvaBradesco"}, {"EXERCICIO", "edtExercicioIpvaBradesco"},
        {"RENAVAM", "edtRenavamBradesco"}, {"UNIDADE_FEDERATIVA", "edtUnidadeFederativaBradesco"},
        {"CODIGO_MUNICIPIO", "edtCodigoMunicipioBradesco"}, {"PLACA", "edtPlacaBradesco"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaIpvaBradesco"}}},
    {"Bradesco CNAB 240", "TabContasTributosComCodigoBarras", {{"CODIGO_BARRA_BOLETO", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO1", "edtLinDig1BradescoCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO2", "edtLinDig2BradescoCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO3", "edtLinDig3BradescoCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO4", "edtLinDig4BradescoCtaTriComCodigoBarra"},
        {"DATA_VENCIMENTO_BOLETO", "edtDataVencimentoCtaTriComCodigoBarra"},
        {"DATA_PAGAMENTO_BOLETO", "edtDataPagamentoCtaTriComCodigoBarra"}, {"VALOR", "edtValorCtaTriComCodigoBarra"}}},
    {"Itaú", "TabItau", {{"RAZAO_SOCIAL_FAVORECIDO", "dbeFavorecidoItau"},
        {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaItau"}, {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfFavorecidoItau"},
        {"RAZAO_SOCIAL_PAGADOR", "dbeRazaoSocialPagadorItau"}, {"TIPO_PESSOA_PAGADOR", "rgTipoPessoaPagadorItau"},
        {"CNPJ_CPF_PAGADOR", "dbeCnpjCpfPagadorItau"}, {"RAZAO_SOCIAL_SACADOR", "dbeRazaoSocialSacadorItau"},
        {"TIPO_PESSOA_SACADOR", "rgTipoPessoaSacadorItau"}, {"CNPJ_CPF_SACADOR", "dbeCnpjCpfSacadorItau"}}},
    {"Itaú", "TabCreditoCCItau", {{"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornItau"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornItau"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornItau"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornItau"}}},
    {"Itaú", "TabTributoItau", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoItau"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoItau"}, {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoItau"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoItau"}, {"EXERCICIO", "dbeExercicioItau"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaTributoItau"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "edtReceitaTributoItau"},
        {"VALOR_OUTRAS_ENTIDADES", "edtValorOutrasEntidadesItau"}, {"INSCRICAO_ESTADUAL", "edtIeTributoItau"},
        {"CODIGO_DIVIDA_ATIVA", "edtDividaAtivaTributoItau"}, {"VALOR_HONORARIO", "edtHonorarioItau"},
        {"CODIGO_PARAMETRO_PAG_INSS", "dbtCodigoPagamentoItau"}, {"FINALIDADE_DOC", "edtTipoServicoTributoItau"},
        {"NUMERO_REFERENCIA_TRIBUTO", "edtNumReferenciaItau"}}},
    {"Itaú", "TabIpvaItau", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteIpvaItau"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteIpvaItau"}, {"NOME_CONTRIBUINTE", "edtNomeContribuinteIpvaItau"},
        {"EXERCICIO", "edtExercicioIpvaItau"},
        {"RENAVAM", "edtRenavamItau"}, {"UNIDADE_FEDERATIVA", "edtUnidadeFederativaItau"},
        {"CODIGO_MUNICIPIO", "edtCodigoMunicipioItau"}, {"PLACA", "edtPlacaItau"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaIpvaItau"}}},
    {"Real", "TabReal", {{"RAZAO_SOCIAL_FAVORECIDO", "dbeFavorecidoReal"},
        {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaReal"}, {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfFavorecidoReal"}}},
    {"Real", "TabCreditoCCReal", {{"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornReal"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornReal"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornReal"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornReal"}}},
    {"Real", "TabTributoReal", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoReal"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoReal"}, {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoReal"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoReal"}, {"ID_FGTS", "edtIdFGTSReal"},
        {"NUMERO_LACRE_CONECT_SOCIAL", "edtLacreConectSocialReal"},
        {"DIGITO_LACRE_CONECT_SOCIAL", "edtDigitoLacreConectSocialReal"}, {"EXERCICIO", "edtExercicio"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaTributoReal"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "edtReceitaTributoReal"},
        {"VALOR_OUTRAS_ENTIDADES", "edtValorOutrasEntidadesReal"}, {"INSCRICAO_ESTADUAL", "edtIeTributoReal"},
        {"CODIGO_DIVIDA_ATIVA", "edtDividaAtivaTributoReal"}, {"FINALIDADE_DOC", "edtTipoServicoTributoReal"},
        {"NUMERO_REFERENCIA_TRIBUTO", "dbeReferenciaTributo"}}},
    {"Real", "TabIpvaReal", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteIpvaReal"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteIpvaReal"}, {"NOME_CONTRIBUINTE", "edtNomeContribuinteIpvaReal"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaIpvaReal"}, {"EXERCICIO", "edtExercicioIpvaReal"},
        {"RENAVAM", "edtRenavamReal"}, {"UNIDADE_FEDERATIVA", "edtUnidadeFederativaReal"},
        {"CODIGO_MUNICIPIO", "edtCodigoMunicipioReal"}, {"PLACA", "edtPlacaReal"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaIpvaReal"}}},
    {"HSBC", "TabHSBC", {{"RAZAO_SOCIAL_FAVORECIDO", "DBEdit4"}, {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaHSBC"},
        {"CNPJ_CPF_FAVORECIDO", "DBEdit5"}, {"VALOR", "DBEdit3"}}},
    {"HSBC", "TabSheet1", {{"CODIGO_BANCO_FORNECEDOR", "DBEdit6"}, {"CODIGO_AGENCIA_FORNECEDOR", "DBEdit7"},
        {"DIGITO_AGENCIA_FORNECEDOR", "DBEdit9"}, {"CONTA_CORRENTE_FORNECEDOR", "DBEdit8"},
        {"DIGITO_CONTA_FORNECEDOR", "DBEdit10"}, {"TIPO_CONTA", "rgTipoContaHSBC"},
        {"FINALIDADE_DOC", "rgFinalidadeHSBC"}, {"CODIGO_PARAMETRO_PAG_INSS", "DBEdit11"}}},
    {"Unibanco", "TabUnibanco", {{"RAZAO_SOCIAL_FAVORECIDO", "dbeFavorecidoUnb"},
        {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaUnb"}, {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfFavorecidoUnb"}}},
    {"Unibanco", "TabCreditoCCUnb", {{"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornUnb"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornUnb"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornUnb"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornUnb"}}},
    {"Unibanco", "TabTributoUnb", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoUnb"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoUnb"}, {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoUnb"},
        {"ID_FGTS", "edtIdFGTSUnb"}, {"NUMERO_LACRE_CONECT_SOCIAL", "edtLacreConectSocialUnb"},
        {"DIGITO_LACRE_CONECT_SOCIAL", "edtDigitoLacreConectSocialUnb"}, {"EXERCICIO", "edtExercicioUnb"},
        {"NUMERO_PARCELA_NOTIFICACAO", "edtParcelaTributoUnb"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "edtReceitaTributoUnb"}, {"CODIGO_RECEITA_TRIBUTO", "dbeCodReceitaUnb"},
        {"VALOR_OUTRAS_ENTIDADES", "edtValorOutrasEntidadesUnb"}, {"INSCRICAO_ESTADUAL", "edtIeTributoUnb"},
        {"CODIGO_DIVIDA_ATIVA", "edtDividaAtivaTributoUnb"}, {"FINALIDADE_DOC", "edtTipoServicoTributoUnb"},
        {"TIPO_DOCUMENTO", "dbeTipoDocUnb"}, {"NUMERO_REFERENCIA_TRIBUTO", "dbeReferenciaTributoUnb"}}},
    {"Safra", "tabSafra", {{"RAZAO_SOCIAL_FAVORECIDO", "edtSafraFavorecido"},
        {"TIPO_PESSOA_FAVORECIDO", "rgSafraTipoPessoaFavorecido"},
        {"CNPJ_CPF_FAVORECIDO", "edtSafraCnpjCpfFavorecido"}}},
    {"Safra", "tabSafraContaCorrente", {{"CODIGO_AGENCIA_FORNECEDOR", "edtSafraAgenciaFornecedor"},
        {"DIGITO_AGENCIA_FORNECEDOR", "edtSafraDigitoAgenciaFornecedor"},
        {"CONTA_CORRENTE_FORNECEDOR", "edtSafraContaCorrenteFornecedor"},
        {"DIGITO_CONTA_FORNECEDOR", "edtSafraDigitoContaCorrenteFornecedor"}}},
    {"Sofisa", "tabSofisa", {{"RAZAO_SOCIAL_FAVORECIDO", "edtSofisaFavorecido"},
        {"TIPO_PESSOA_FAVORECIDO", "rgSofisaTipoPessoaFavorecido"},
        {"CNPJ_CPF_FAVORECIDO", "edtSofisaCnpjCpfFavorecido"}}},
    {"Sofisa", "tabSofisaContaCorrente", {{"CODIGO_AGENCIA_FORNECEDOR", "edtSofisaAgenciaFornecedor"},
        {"DIGITO_AGENCIA_FORNECEDOR", "edtSofisaDigitoAgenciaFornecedor"},
        {"CONTA_CORRENTE_FORNECEDOR", "edtSofisaContaCorrenteFornecedor"},
        {"DIGITO_CONTA_FORNECEDOR", "edtSofisaDigitoContaCorrenteFornecedor"}}},
    {"Sofisa", "tabSofisaTributo", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoSofisa"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoSofisa"},
        {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoSofisa"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoSofisa"}, {"PAGAMENTO_FGTS", "cxDBCheckBox1"},
        {"NUMERO_REFERENCIA_TRIBUTO", "edtSofisaTributoNumeroReferencia"},
        {"CODIGO_PARAMETRO_PAG_INSS", "edtSofisaTributoCodPagamento"}, {"EXERCICIO", "edtExercicioSofisa"}}},
    {"Citibank", "TabCitibank", {{"RAZAO_SOCIAL_FAVORECIDO", "dbeFavorecidoCtb"},
        {"TIPO_PESSOA_FAVORECIDO", "rgTipoPessoaCtb"}, {"CNPJ_CPF_FAVORECIDO", "dbeCnpjCpfFavorecidoCtb"}}},
    {"Citibank", "TabCreditoCCCtb", {{"CODIGO_AGENCIA_FORNECEDOR", "dbAgFornCtb"},
        {"DIGITO_AGENCIA_FORNECEDOR", "dbDigAgFornCtb"}, {"CONTA_CORRENTE_FORNECEDOR", "dbCcFornCtb"},
        {"DIGITO_CONTA_FORNECEDOR", "dbDigCcFornCtb"}}},
    {"Sicoob", "TbSSicoob", {{"RAZAO_SOCIAL_FAVORECIDO", "EdtFavorecidoSicoob"},
        {"TIPO_PESSOA_FAVORECIDO", "RdGTipoPessoaSicoob"}, {"CNPJ_CPF_FAVORECIDO", "EdtCnpjCpfFavorecidoSicoob"}}},
    {"Sicoob", "TbSCreditoCCSicoob", {{"CODIGO_AGENCIA_FORNECEDOR", "EdtAgenciaFornSicoob"},
        {"DIGITO_AGENCIA_FORNECEDOR", "EdtDigitoAgenciaFornSicoob"},
        {"CONTA_CORRENTE_FORNECEDOR", "EdtContaFornSicoob"}, {"DIGITO_CONTA_FORNECEDOR", "EdtDigitoContaFornSicoob"}}},
    {"Sicoob", "TbSTributoSicoob", {{"TIPO_CONTRIBUINTE", "rgTipoContribuinteTributoSicoob"},
        {"ID_CONTRIBUINTE", "edtIdContribuinteTributoSicoob"},
        {"NOME_CONTRIBUINTE", "edtNomeContribuinteTributoSicoob"},
        {"CODIGO_RECEITA_TRIBUTO", "edtCodigoReceitaTributoSicoob"}, {"PAGAMENTO_FGTS", "CkBPgtoFGTSSicoob"},
        {"NUMERO_REFERENCIA_TRIBUTO", "DBEdit189"}, {"CODIGO_PARAMETRO_PAG_INSS", "Edt_CodigoPagamentoSicoob"},
        {"EXERCICIO", "DBEditExercicioSicoob"}}},
    {"Sicoob", "TbSContasTributosComCodigoBarrasSicoob", {
        {"CODIGO_BARRA_BOLETO", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO1", "EdtLinDig1SicoobCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO2", "EdtLinDig2SicoobCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO3", "EdtLinDig3SicoobCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO4", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
        {"DATA_VENCIMENTO_BOLETO", "EdtDataVencimentoSicoobCtaTriComCodigoBarra"},
        {"DATA_PAGAMENTO_BOLETO", "EdtDataPagamentoSicoobCtaTriComCodigoBarra"},
        {"VALOR", "edtValorSicoobCtaTriComCodigoBarra"}}},
    {"Banrisul", "tabBanrisulContasTributosComCodigoBarras", {
        {"CODIGO_BARRA_BOLETO", "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO1", "EdtLinDig1BanrisulCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO2", "edtLinDig2BanrisulCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO3", "edtLinDig3BanrisulCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO4", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
        {"DATA_VENCIMENTO_BOLETO", "edtDataVencimentoBanrisulCtaTriComCodigoBarra"},
        {"DATA_PAGAMENTO_BOLETO", "edtDataPagamentoBanrisulCtaTriComCodigoBarra"},
        {"VALOR", "edtValorBanrisulCtaTriComCodigoBarra"}}},
    {"Sofisa", "tabSofisaContasTributosComCodigoBarras", {
        {"CODIGO_BARRA_BOLETO", "EdtCodBarraSofisaCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO1", "EdtLinDig1SofisaCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO2", "EdtLinDig2SofisaCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO3", "EdtLinDig3SofisaCtaTriComCodigoBarra"},
        {"LINHA_DIGITAVEL_BLOCO4", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
        {"DATA_VENCIMENTO_BOLETO", "EdtDataVencimentoSofisaCtaTriComCodigoBarra"},
        {"DATA_PAGAMENTO_BOLETO", "EdtDataPagamentoSofisaCtaTriComCodigoBarra"},
        {"VALOR", "edtValorSofisaCtaTriComCodigoBarra"}}},
};
// clang-format on

TEST(TelaModalidade, EveryColumnABankPageBindsHasItsControlOnThatPage) {
    // The check runs from this list to the screen, not back: a control bound on a page but absent
    // from kCobertura goes unnoticed, so a new bound field needs its pair added here to be
    // covered.
    for (const PaginaBanco& p : kCobertura) {
        SCOPED_TRACE(std::string(p.banco) + ", " + p.pagina);
        // The page itself is looked up like a control, since tab sheets are entries of the same
        // table, told apart by their class.
        const TControleTela* pagina = Acha(p.pagina);
        // A name that is missing or belongs to something other than a tab sheet ends the whole
        // test here, because placing controls on it would mean nothing. The pages after it are
        // then not checked in that run.
        ASSERT_TRUE(pagina && pagina->classe == TClasse::Aba) << p.pagina;
        for (const auto& [coluna, controle] : p.colunas) {
            // The assertion after this lookup has to come before the comparisons, which read
            // through the pointer.
            const TControleTela* c = Acha(controle);
            ASSERT_TRUE(c) << controle << " is not on the screen";
            // A wrong binding is reported without stopping, so one run lists the mismatches of the
            // remaining columns and pages too.
            EXPECT_EQ(c->campo, coluna) << controle;
            // The nearest sheet has to be the listed page, so a control moved to a sheet nested
            // inside that page fails even though it is still somewhere within it. The second half
            // accepts an entry whose control is the page itself. The message names the sheet where
            // the control was really found.
            EXPECT_EQ(Pagina(*c) == p.pagina || c->nome == p.pagina, true)
                << controle << " sits on " << Pagina(*c);
        }
    }
}

// Panels, pages and groups and the captions they show: their own, or those of the labels, radio
// groups and check boxes inside them.
struct Legenda {
    // Name of the panel, page or group whose captions are checked; an unknown name stops the test.
    const char* controle;
    // Each text has to be found on its own, by the container or by something inside it, in any
    // order. The match is exact, trailing blanks included: "Tributo " of TabTributoReal and
    // "Tributo" of TabTributoBB are different captions.
    std::vector<const char*> textos;
};

// clang-format off
const Legenda kLegendas[] = {
    // The payee's name and document panels.
    {"pnlFavorecidoBB", {"Favorecido"}}, {"pnlDadosFavorecidoBB", {"CNPJ/CPF"}},
    {"pnlFavorecidoSantander", {"Favorecido"}}, {"pnlDadosFavorecidoSantander", {"CNPJ/CPF"}},
    {"pnlFavorecidoReal", {"Favorecido"}}, {"pnlDadosFavorecidoReal", {"CNPJ/CPF"}},
    {"pnlFavorecidoItau", {"Favorecido"}}, {"pnlDadosFavorecidoItau", {"CNPJ/CPF"}},
    {"pnlFavorecidoBradesco", {"Favorecido"}}, {"pnlDadosFavorecidoBradesco", {"CNPJ/CPF"}},
    {"pnlFavorecidoUnb", {"Favorecido"}}, {"pnlDadosFavorecidoUnb", {"CNPJ/CPF"}},
    {"pnlFavorecidoCtb", {"Favorecido"}}, {"pnlDadosFavorecidoCtb", {"CNPJ/CPF"}},
    {"PnlFavorecidoSicoob", {"Favorecido"}}, {"PnlFavorecidoCPF_CNPJSicoob", {"CNPJ/CPF"}},
    // Banco do Brasil's tribute panels, Real's IPVA instalment, Unibanco's document kind, Citibank's branch.
    {"TabTributoBB", {"Tributo"}},
    {"pnlFGTSBB", {"Identificação do FGTS", "Lacre Conectividade Social"}},
    {"pnlParcelaTributoBB", {"Número da Parcela / Notificação"}},
    {"pnlReceitaTributoBB", {"Valor Receita Bruta Acumulada"}},
    {"pnlValorOutrasEntidadesBB", {"Valor Outras Entidades"}},
    {"pnlIeTributoBB", {"Inscrição Estadual / Cód. Município / N° Declaração"}},
    {"pnlDividaAtivaTributoBB", {"Código Dívida Ativa / N° Etiqueta"}},
    {"pnlTipoServicoTributoBB", {"Tipo do Serviço / Tipo do Pagamento"}},
    {"TabTributoReal", {"Tributo "}}, {"TabIpvaReal", {"Ipva"}}, {"pnlParcelaIpvaReal", {"Parcela"}},
    {"TabTributoUnb", {"Tributo "}}, {"pnlTipoDocumentoTribUnb", {"Tipo Documento"}},
    {"pnlFilialCCCtb", {"Código Filial"}},
    // Itaú, Santander and Bradesco CNAB 240.
    {"TabTributoItau", {"Tributo "}}, {"TabIpvaItau", {"Ipva"}}, {"tbPIX", {"Pix"}},
    {"pnlPagadorItau", {"Pagador", "Sacador"}},
    {"pnlHonorarioItau", {"Valor Honorário"}},
    {"pnlCodigoPagamento", {"Código Pagamento"}},
    {"pnlNumReferenciaItau", {"Nº Referência (Tributo)"}},
    {"pnlTipoContaSantander", {"Tipo da Conta"}},
    {"pnlTipoServicoSantander", {"Tipo do Serviço / Tipo do Pagamento"}},
    {"pnlObservacao", {"Observação"}},
    {"TabContasTributosComCodigoBarrasSantander", {"Contas e Tributos com Código de Barras"}},
    {"TabTributoBradesco", {"Tributo "}}, {"TabIpvaBradeco", {"Ipva"}}, {"TabPix", {"Pix"}},
    {"TabContasTributosComCodigoBarras", {"Contas e Tributos com Código de Barras"}},
    // Bradesco PagFor's pages and HSBC's credit page.
    {"TabSheet_cc", {"Crédito em Conta Corrente", "Hora Consulta Saldo"}},
    {"TabSheet_doc", {"DOC - Documento de Ordem de Crédito", "Tipo DOC/TED", "Finalidade", "Tipo Conta",
                      "Hora Consulta Saldo"}},
    {"TabSheet_terceiro", {"Título de Terceiro"}},
    {"TabSheet_ChequeOp", {"Cheque OP", "Hora Consulta Saldo"}},
    {"TabDDA", {"Rastreamento de Títulos (DDA)", "Código Rastreamento"}},
    {"Panel14", {"Moeda", "Campo Livre", "Dígito Código Barra", "Reconhecimento Dívida", "Código Motivo Alegação"}},
    {"TabSheet1", {"Crédito em Conta Corrente", "Tipo da Conta", "Tipo do Serviço / Tipo do Pagamento",
                   "Código Pagamento INSS"}},
    {"TabSheet2", {"Liquidação de Títulos em Carteira de Cobrança no HSBC"}},
};
// clang-format on

TEST(TelaModalidade, EveryCaptionedPanelShowsItsCaption) {
    // Each text goes through two attempts: the container's own caption, then the captions of what
    // it holds. For pnlFGTSBB, for example, "Identificação do FGTS" and "Lacre Conectividade
    // Social" are two searches, and finding one does not excuse the other.
    for (const Legenda& l : kLegendas) {
        const TControleTela* c = Acha(l.controle);
        // Stops at an unknown container, since its caption is read right below.
        ASSERT_TRUE(c) << l.controle << " is not on the screen";
        for (const char* texto : l.textos) {
            // Covers containers that carry the text themselves, as a tab sheet does with its
            // title; then the scan below can only confirm the result, never undo it.
            bool mostrado = c->caption == texto;
            // Scans the whole screen table, as a control knows its parent but the code here has no
            // list of children. Buttons are left out, so a button that happens to bear the same
            // words does not count as the caption. The climb through the parents comes last in the
            // condition and so runs only for controls whose text already matches.
            for (const TControleTela& d : ControlesDaTela())
                if (d.caption == texto && d.classe != TClasse::Botao && Dentro(d, l.controle)) mostrado = true;
            // Does not stop the test, so the captions missing from several panels come out
            // together, each with its panel's name.
            EXPECT_TRUE(mostrado) << l.controle << " does not show \"" << texto << "\"";
        }
    }
}

// A label of the table stands beside its edit; a field panel's edit has its panel's pattern.
TEST(TelaModalidade, LabelsFocusTheirEditsAndFieldPanelsNameThemAfterThePanel) {
    // Two checks with different reach. The first covers every control of the screen that says
    // which edit it labels; the second takes six field panels as samples and checks the naming
    // pattern that ties panel, label and edit together.
    for (const TControleTela& c : ControlesDaTela()) {
        // An empty rotula marks a control that labels nothing, so it has no partner to compare
        // with.
        if (c.rotula.empty()) continue;
        const TControleTela* e = Acha(c.rotula);
        // Catches a label left pointing at an edit that was renamed or removed; without the stop,
        // the next lines would read through a null pointer.
        ASSERT_TRUE(e) << c.nome;
        // Label and edit must share the direct parent. Being on the same page is not enough, for a
        // label in another panel would stand away from its field.
        EXPECT_EQ(c.pai, e->pai) << c.nome;
        // The labelled edit has to be bound to some column. Which column is not looked at here;
        // that is the work of the kCobertura check.
        EXPECT_FALSE(e->campo.empty()) << c.rotula;
    }
    // These panels must exist under these exact names with an edit and a label directly tied to
    // them; a renamed field panel has to be renamed here as well.
    for (const char* painel : {"pnlRenavamItau", "pnlNovoRenavamSantander", "pnlPlacaBradesco", "pnlHonorarioItau",
                               "pnlParcelaIpvaReal", "pnlIeTributoSantander"}) {
        // Drops the three letters "pnl" and keeps the rest: pnlRenavamItau gives RenavamItau, from
        // which come edtRenavamItau and lblRenavamItau.
        const std::string sufixo = std::string(painel).substr(3);
        const TControleTela* e = Acha("edt" + sufixo);
        ASSERT_TRUE(e) << painel;
        // The edit's direct parent must be the panel, so an extra container put between the two
        // would fail.
        EXPECT_EQ(e->pai, painel);
        // Needs to hold before the next line, which looks the label up again and reads it without
        // a test of its own.
        ASSERT_TRUE(Acha("lbl" + sufixo)) << painel;
        // Ties the label back to the edit by name, which also places this label among those
        // covered by the first loop.
        EXPECT_EQ(Acha("lbl" + sufixo)->rotula, "edt" + sufixo);
    }
}

// ------------------------------------------------------------------ from the screen to the bank

using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
using Passos = std::function<void(UiDriver&)>;

// A text expected at a 1-based position of a record (1-based line of the file).
struct Trecho {
    // Counts from 1, as the bank's layouts do, and indexes the records of the whole file, headers
    // included.
    int linha;
    // First character of the expected text within the record, counted from 1: 14 here is index 13
    // of the string.
    int inicio;
    // Its length decides how many characters are compared, so blanks and zeros that fill a field
    // are part of the expectation. Neighbouring fields are joined in one text, which also proves
    // that nothing stands between them.
    std::string texto;
};

// The editor's fixture with every bank of a tribute page registered for CNAB 240 remittances,
// the database lists of the banks that take them, the company and title 100 due on 20/03/2025,
// and batch 17 (number 42) of account 11, paid on 12/03/2025; the workstation at 10/03/2025.
class IdaAoBanco : public CodBarFixture {
protected:
    // The order of the statements matters: the base fixture comes first because the rest relies on
    // its connection and tables, and the updates without a where clause come after the inserts
    // they are meant to cover. This runs once for the whole test, not once per bank, so the test's
    // loop has to restore what a bank's turn changes.
    void SetUp() override {
        CodBarFixture::SetUp();
        // Pins the workstation's date and time, so that nothing derived from them depends on the
        // day the test runs.
        SetWorkstationClock(EncodeDateTime(2025, 3, 10, 14, 5, 9, 0));
        // This bank and the next are needed by the cases for codes 356 and 409. They go in before
        // the general update below so that they receive its settings too.
        Exec("insert into vorna_fin.banco (codigo_banco, nome) values (356, 'Banco Real')");
        Exec("insert into vorna_fin.banco (codigo_banco, nome) values (409, 'Unibanco')");
        // There is no where clause, so every bank registered at this moment gets the same layout
        // and remittance settings; one inserted later would not have them.
        Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', remessa_pagamento_eletronico = 'S', "
             "codigo_ispb = '00360305', versao_leiaute_arquivo_pagfor = '040', densidade_gravacao_pagfor = '01600'");
        // Must follow the general update, which would otherwise put CNAB 240 back. The different
        // layout is why Unibanco's case expects its values in record 2 and at other positions than
        // the remaining banks.
        Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 320' where codigo_banco = 409");
        // Loads the lists the banks' editor pages offer, from a script of the demo folder; the
        // steps of the cases pick their payment kinds by the text of these entries.
        RunSqlFile(Conn(), HostDemoFolder() + "/93_modalidade_listas.sql");
        // Banco do Brasil reads a utility bill's code whole into the row.
        InsereTipoCodBar(Conn(), {1, "Conta de Consumo", true, {{0, 1, "CODIGO_BARRA_BOLETO", 1, 44, "Código de Barras"}}});
        // The process id and the test's name keep runs side by side out of each other's folder.
        // The closing slash is needed because file names are later appended to this text directly.
        pasta = (std::filesystem::temp_directory_path() /
                 ("vorna_ida_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())).string() + "/";
        // A folder left by an interrupted run that had the same process id would otherwise bring
        // old remittance files into this one.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        // Clears company 1 first so that the insert below can set the name and document under the
        // same key, whatever the base fixture had there.
        Exec("delete from vorna_fis.empresa where codigo_empresa = 1");
        Exec("insert into vorna_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cnpj, endereco, numero, cidade, "
             "cep, uf) values (1, 'Metalurgica Sao Joao Ltda', 'J', '11.222.333/0001-81', 'Rua do Ferro', '100', "
             "'Osasco', '06010-120', 'SP')");
        // Applies to every supplier, so the address does not depend on which of them the title
        // belongs to.
        Exec("update vorna_mat.fornecedor set endereco = 'Av. Brasil', numero = '55', bairro = 'Centro', "
             "cidade = 'Campinas', cep = '13010-001', uf = 'SP'");
        // Every title gets value 2000 and due date 20/03/2025. No step types that date, so the
        // 20032025 in the GARE-SP case traces back to here. The bar code cases expect other dates
        // and amounts, which shows that theirs do not come from the title.
        Exec("update vorna_fin.titulo_pagar set valor = 2000, data_vencimento = to_date('20/03/2025','dd/mm/yyyy'), "
             "data_vencimento_original = to_date('20/03/2025','dd/mm/yyyy')");
        // One account serves all the cases: it starts at bank 1, and Remessa moves it to the
        // paying bank before each file is generated.
        Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, "
             "codigo_agencia, numero_conta, digito_conta, cnpj, identificacao_empresa, codigo_convenio_pagfor) "
             "values (11, 1, 1, '1234', '56789', '7', '11.222.333/0001-81', '4455', '123456')");
        // Points the account's remittance directory at the test's own folder, which is where
        // Remessa then looks for the file.
        Exec("insert into vorna_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, "
             "diretorio_arquivo_remessa, sequencial_paga_eletronico) values (11, '" + pasta + "', 5)");
        // The batch starts in situation 'A' and without items. Remessa adds its single item and
        // expects the generator to leave it at 'E'.
        Exec("insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
             "sequencial_conta_corrente, data, data_pagamento, situacao, tipo, remessa_pix) values (17, 42, 1, 11, "
             "to_date('01/03/2025', 'dd/mm/yyyy'), to_date('12/03/2025', 'dd/mm/yyyy'), 'A', 'E', 0)");
    }
    // Removes the folder and gives the workstation back its real clock, so that tests running
    // afterwards in the same process do not inherit the pinned date.
    void TearDown() override {
        CodBarFixture::TearDown();
        ResetWorkstationClock();
        std::filesystem::remove_all(pasta);
    }

    // A new row of title 100 through `banco`: the user's steps type the payment, then save it.
    // Returns the saved row's key.
    std::string Grava(int banco, const Passos& passos) {
        // A fresh scripted user for each payment, so the messages and the trail checked at the end
        // belong to this one alone.
        UiDriver usuario;
        // The bank is typed before the steps run, since they work on that bank's own page, and
        // moving the focus to the page control takes the user out of the bank field first.
        Editor(usuario).SetText("DBEdit2", std::to_string(banco)).Focus("PageControl1");
        // The steps only fill in fields and choose items; saving is left to the lines below, the
        // same for every bank.
        passos(usuario);
        usuario.Click("B_Grava");
        Adiciona(usuario);
        // A message shown on the way means the editor objected to something typed, so it fails the
        // case and prints what the user did. The failure does not stop the method, which still
        // returns a key.
        EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
        // Takes the highest key as the one just saved. That holds while keys grow and nothing else
        // adds a row in between; the test also empties the table after each case.
        return Scalar("select max(id_titulo_pagar_modalidade) from vorna_fin.titulo_pagar_modalidade");
    }

    // The saved row as batch 17's one item, paid from account 11 at `banco`; the generator's
    // file, record by record.
    std::vector<std::string> Remessa(const std::string& id, int banco, Gerador gerador, const std::string& arquivo) {
        // The account decides the paying bank here, so it is switched to the bank the row was
        // typed for before the batch is opened.
        Exec("update vorna_fin.conta_corrente set codigo_banco = " + std::to_string(banco) +
             " where sequencial_conta_corrente = 11");
        // The item's key is the fixed 1001 and the batch the fixed 17, so the caller has to delete
        // the item before the next case; otherwise the batch would carry the earlier payment
        // along. The item ties title 100 to the saved modality row.
        Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (1001, 17, 100, " + id + ")");
        // Declared before the two forms and therefore destroyed after them, so there is a driver
        // to answer dialogs during their whole life.
        UiDriver banco_;
        // Whatever dialogs the generator raises are answered with OK, so it is not left waiting
        // for a user; they can be read in the trail if the check below fails.
        banco_.AnswerRemaining(mbOK);
        auto pagamento = std::make_unique<TF_Enviar_Pagamento_Banco>();
        auto senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
        // The batch must be selected on the form before the generator is called, as the generator
        // receives only the two forms and no batch number.
        pagamento->SelecionaPagamento(17);
        // The generator's signature asks for the address of a form pointer, which a unique_ptr
        // cannot give directly. This plain copy supplies it, while ownership stays with the
        // unique_ptr.
        TF_Enviar_Pagamento_Banco* forma = pagamento.get();
        gerador(&forma, senha.get());
        // The change from 'A' to 'E' shows that the generator went through to the end. It only
        // means something because the batch is put back to 'A' between cases.
        EXPECT_EQ(Scalar("select situacao from vorna_fin.pagamento_eletronico where sequencial_pagamento = 17"), "E")
            << banco_.Trail();
        // The name is fixed by each case, so a file written under another name counts as missing:
        // it reads as no records at all, and Confere then reports that the expected line does not
        // exist.
        return Registros(pasta + arquivo);
    }

    // Splits the file at CR LF and drops the separators. A blank line in the middle stays as an
    // empty record, so positions in the list keep matching line numbers in the file.
    static std::vector<std::string> Registros(const std::string& caminho) {
        // Binary mode keeps the CR LF pairs as written; a text mode stream may turn them into a
        // single line feed on Windows, and the search below would find no separator.
        std::ifstream in(caminho, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> out;
        // The step skips the two separator characters. For "AB", CR LF, "CD", CR LF the ends found
        // are 2 and 6, so i goes 0, 4, 8 and stops at the size of 8: two records, with no empty
        // one after the final separator.
        for (size_t i = 0, fim; i < bytes.size(); i = fim + 2) {
            fim = bytes.find("\r\n", i);
            // A last record without a separator runs to the end of the data; the step then takes i
            // past the size and the loop ends.
            if (fim == std::string::npos) fim = bytes.size();
            out.push_back(bytes.substr(i, fim - i));
        }
        return out;
    }
    // Compares each expected piece with the same number of characters at its place in the file.
    // Only the listed pieces are looked at, so the rest of a record may hold anything.
    static void Confere(const std::vector<std::string>& registros, const std::vector<Trecho>& trechos) {
        // The whole file as text, put together once so that every failure can show it.
        std::string arquivo;
        for (const std::string& r : registros) arquivo += r + "\n";
        for (const Trecho& t : trechos) {
            // Guards the index below against a short or missing file. Being an assertion outside
            // the test body, it leaves only this function: the remaining pieces are skipped, but
            // the caller goes on to its clean-up. The line number itself must be at least 1.
            ASSERT_LE(t.linha, static_cast<int>(registros.size())) << arquivo;
            EXPECT_EQ(registros[t.linha - 1].substr(t.inicio - 1, t.texto.size()), t.texto)
                << "line " << t.linha << " at " << t.inicio << "\n" << arquivo;
        }
    }

    // Temporary folder of this test, with its closing slash. SetUp writes it into the account's
    // remittance parameters, Remessa reads from it, the test's loop empties it between cases and
    // TearDown deletes it.
    std::string pasta;
};

// One payment followed from the screen to the file: what the user types, who writes the file and
// what must be found in it.
struct Ida {
    // Trace label that tells the cases apart in a failure, needed because they all run inside a
    // single test.
    const char* nome;
    // Bank code used twice: typed into the editor as the paying bank, and set on account 11 before
    // the file is written.
    int banco;
    // Only the typing on the bank's page; Grava has already entered the bank and will do the
    // saving.
    Passos passos;
    // Banrisul, Sofisa and Sicoob share the general CNAB 240 generator, while the other banks have
    // one of their own.
    Gerador gerador;
    // Bare file name, appended to the test's folder. Santander's ends in TXT, the others in REM,
    // and as the REM name is the same for all of them, a file left over could be taken for the
    // next bank's.
    const char* arquivo;
    // Values the steps typed, in the form the bank's file gives them: punctuation removed, padded
    // with blanks or zeros.
    std::vector<Trecho> trechos;
    const char* linha = "";   // what the saved row holds besides, where the bank's file has no place for it
};

// The cases run one after another on the same database. For each, Grava types and saves the
// payment, Remessa has the bank's generator write it out, Confere looks for the typed values, and
// the clean-up brings the batch back to where SetUp left it.
TEST_F(IdaAoBanco, EachBanksTributeTypedInTheEditorReachesItsRemittanceFile) {
    // The typed "Metalurgica Sao Joao" as the files carry it: upper case and filled with blanks
    // from 20 to 30 characters. Santander's case spells out its own text, because there the
    // letters are expected as typed.
    const std::string nome = "METALURGICA SAO JOAO          ";
    // The typed 11.222.333/0001-81 reduced to its 14 digits.
    const std::string cnpj = "11222333000181";
    // Adjacent literals in the expected texts are joined by the compiler into one; each break
    // marks a new field. The order of the cases carries no meaning, as each one starts from a
    // cleaned batch.
    const Ida idas[] = {
        {"Banco do Brasil, a utility bill paying FGTS", 1,
         [](UiDriver& u) {
             // The tribute page is filled first and the bar code afterwards, on the collection
             // page, with Return pressed in the code's field. Record 3 has to carry the code and
             // record 4 the FGTS data from position 177: "0181" filled to six characters, the CNPJ
             // at 187, the FGTS identifier filled to sixteen at 201, the seal at 217 and its digit
             // at 226.
             u.SelectItem("dbFormaLancamento", "Pagamento de Contas e Tributos com Código de Barras")
                 .Check("ckPagFGTSBB")
                 .SelectItem("pgFormaLancBB", "Tributo")
                 .SelectItem("rgTipoContribuinteTributoBB", "CNPJ")
                 .TypeText("edtIdContribuinteTributoBB", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteTributoBB", "Metalurgica Sao Joao")
                 .TypeText("edtCodigoReceitaTributoBB", "0181")
                 .TypeText("edtIdFGTSBB", "FGTS2025031234")
                 .TypeText("edtLacreConectSocialBB", "987654321")
                 .TypeText("edtDigitoLacreConectSocialBB", "12")
                 .SelectItem("pgFormaLancBB", "Liquidação de Títulos em Carteira de Cobrança")
                 .SetText("dbtCodBancoFornBB", "1")
                 .Focus("edtCodBarBB")
                 .SetText("edtCodBarBB", kConcessionaria)
                 .PressKey(VK_RETURN);
         },
         GeraPagamentoEletronicoBrasil, "PG100300.REM", {{3, 14, "O"}, {3, 18, kConcessionaria}, {4, 14, "W"}, {4, 177, "01" "0181  " "2 " + cnpj + "FGTS2025031234  " "987654321" "12"}}},
        {"Bradesco CNAB 240, a utility bill with its payment date", 237,
         [](UiDriver& u) {
             // The code is set first and the focus then moved to the payment date, which is typed
             // last. In record 3, position 92 holds the due date 20/03/2026, 100 the typed
             // 19/03/2026 and 108 the amount in cents, 18743 for 187,43. Due date and amount are
             // not typed and differ from the title's 20/03/2025 and 2000. The item's text ends in
             // a tab, which the same entry for Banco do Brasil does not have.
             u.SelectItem("DBCBFormaLancamentoBradesco", "Pagamento de Contas e Tributos com Código de Barras\t")
                 .SetText("edtCodBarraBradescoCtaTriComCodigoBarra", kConcessionaria)
                 .Focus("edtDataPagamentoCtaTriComCodigoBarra")
                 .TypeText("edtDataPagamentoCtaTriComCodigoBarra", "19/03/2026");
         },
         GeraPagamentoEletronicoBradescoCNAB240, "PG100300.REM", {{3, 14, "O"}, {3, 18, kConcessionaria}, {3, 92, "20032026" "19032026" "000000000018743"}}},
        {"Bradesco CNAB 240, a GARE-SP ICMS", 237,
         [](UiDriver& u) {
             // Fields after the CNPJ in record 3: "22" at 133, the title's due date at 135, the
             // state registration without its dots at 143, the active debt 77 as thirteen digits
             // at 155, the period 022025 at 168 and instalment 3 as thirteen digits at 174. The
             // fee typed as 12,5 is looked for in the saved row instead, as 12.5.
             u.SelectItem("DBCBFormaLancamentoBradesco", "Tributo - GARE-SP ICMS\t")
                 .SelectItem("rgTipoContribuinteTributoBradesco", "CNPJ")
                 .TypeText("edtIdContribuinteTributoBradesco", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteTributoBradesco", "Metalurgica Sao Joao")
                 .TypeText("edtCodigoReceitaTributoBradesco", "046")
                 .TypeText("edtExercicioBradesco", "022025")
                 .TypeText("edtParcelaTributoBradesco", "3")
                 .TypeText("edtIeTributoBradesco", "110.042.490.114")
                 .TypeText("edtDividaAtivaTributoBradesco", "77")
                 .TypeText("edtHonorarioBradesco", "12,5")
                 .TypeText("edtTipoServicoTributoBradesco", "22");
         },
         GeraPagamentoEletronicoBradescoCNAB240, "PG100300.REM", {{2, 10, "22" "22"}, {3, 14, "N"}, {3, 58, nome}, {3, 111, "046   " "02" + cnpj + "22" "20032025" "110042490114" "0000000000077" "022025" "0000000000003"}}, "valor_honorario = 12.5"},
        {"Real, a GPS", 356,
         [](UiDriver& u) {
             // The typed code 2100 is filled to six characters at 111, the CNPJ follows at 119,
             // "17" at 133 and the period 022025 at 135. The 45,67 for other entities is checked
             // in the saved row only. The period's control is plain edtExercicio, without the
             // bank's suffix the other names carry.
             u.SelectItem("dbFormaLancamentoReal", "Tributo - GPS (Guia da Previdência Social)")
                 .SelectItem("rgTipoContribuinteTributoReal", "CNPJ")
                 .TypeText("edtIdContribuinteTributoReal", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteTributoReal", "Metalurgica Sao Joao")
                 .TypeText("edtCodigoReceitaTributoReal", "2100")
                 .TypeText("edtExercicio", "022025")
                 .TypeText("edtValorOutrasEntidadesReal", "45,67");
         },
         GeraPagamentoEletronicoReal, "PG100300.REM", {{3, 14, "N"}, {3, 58, nome}, {3, 111, "2100  " "02" + cnpj + "17" "022025"}}, "valor_outras_entidades = 45.67"},
        {"Unibanco, a DARF", 409,
         [](UiDriver& u) {
             // In this bank's layout everything typed lands in record 2: the 17-digit reference at
             // 33, "2" and the CNPJ at 68, the name at 95, and straight after its 30 characters
             // the revenue code 0220 at 125 and the date 31012025 at 129.
             u.SelectItem("dbFormaLancamentoUnb", "Tributo - DARF Normal")
                 .SelectItem("rgTipoContribuinteTributoUnb", "CNPJ")
                 .TypeText("edtIdContribuinteTributoUnb", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteTributoUnb", "Metalurgica Sao Joao")
                 .TypeText("edtExercicioUnb", "31012025")
                 .TypeText("dbeCodReceitaUnb", "0220")
                 .TypeText("dbeReferenciaTributoUnb", "12345678901234567");
         },
         GeraPagamentoEletronicoUnibanco, "PG100300.REM", {{2, 33, "12345678901234567"}, {2, 68, "2" + cnpj}, {2, 95, nome + "0220" "31012025"}}},
        {"Itaú, an IPVA", 341,
         [](UiDriver& u) {
             // No revenue code is typed, and kCobertura lists none for this page; four blanks are
             // expected after the "07" at 18. Then come "2" and the CNPJ at 24, the year at 39,
             // the Renavam at 43, the state at 52 and the municipality at 54. The name stands
             // apart, at 166.
             u.SelectItem("dbFormaLancamentoItau", "IPVA")
                 .SelectItem("rgTipoContribuinteIpvaItau", "CNPJ")
                 .TypeText("edtIdContribuinteIpvaItau", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteIpvaItau", "Metalurgica Sao Joao")
                 .TypeText("edtExercicioIpvaItau", "2025")
                 .TypeText("edtRenavamItau", "123456789")
                 .TypeText("edtUnidadeFederativaItau", "SP")
                 .TypeText("edtCodigoMunicipioItau", "06543")
                 .TypeText("edtPlacaItau", "ABC1D23")
                 .TypeText("edtParcelaIpvaItau", "2");
         },
         GeraPagamentoEletronicoItau, "PG100300.REM", {{3, 14, "N"}, {3, 18, "07" "    " "2" + cnpj + "2025" "123456789" "SP" "06543" "0000123" "2"}, {3, 166, nome}}},
        {"Santander, an IPVA with the new Renavam", 33,
         [](UiDriver& u) {
             // Both Renavam numbers are typed and both must arrive: the nine-digit one at 139 and
             // the new one at 164, where its eleven digits are led by a zero to fill twelve. The
             // instalment 2 at 162 and one blank stand just before it.
             u.SelectItem("dbFormaLancamentoSantander", "Tributo - IPVA SP, RS e MG")
                 .SelectItem("rgTipoContribuinteIpvaSantander", "CNPJ")
                 .TypeText("edtIdContribuinteIpvaSantander", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteIpvaSantander", "Metalurgica Sao Joao")
                 .TypeText("edtCodigoReceitaIpvaSantander", "0123")
                 .TypeText("edtExercicioIpvaSantander", "2025")
                 .TypeText("edtRenavamSantander", "123456789")
                 .TypeText("edtNovoRenavamSantander", "12345678901")
                 .TypeText("edtUnidadeFederativaSantander", "SP")
                 .TypeText("edtCodigoMunicipioSantander", "06543")
                 .TypeText("edtPlacaSantander", "ABC1D23")
                 .TypeText("edtParcelaIpvaSantander", "2");
         },
         GeraPagamentoEletronicoSantander, "PG100300.TXT", {{3, 14, "N"}, {3, 58, "Metalurgica Sao Joao          "}, {3, 111, "0123  " "02" + cnpj + "25" "2025" "123456789" "SP" "06543" "0000123" "2" " " "012345678901"}}},
        {"Banrisul, a DARF", 41,
         [](UiDriver& u) {
             // Here the date 31012025 is expected at 135, right after the "16", and the 17-digit
             // reference at 143. Sicoob's DARF uses the same generator and expects the same text,
             // so a change to that layout shows in both cases.
             u.SelectItem("cmbBanrisulModalidade", "Tributo - DARF Normal")
                 .SelectItem("rgTipoContribuinteTributoBanrisul", "CNPJ")
                 .TypeText("edtIdContribuinteTributoBanrisul", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteTributoBanrisul", "Metalurgica Sao Joao")
                 .TypeText("edtCodigoReceitaTributoBanrisul", "0220")
                 .TypeText("edtBanrisulTributoNumeroReferencia", "12345678901234567")
                 .TypeText("edtExercicioBanrisul", "31012025");
         },
         GeraPagamentoEletronicoCNAB240, "PG100300.REM", {{3, 14, "N"}, {3, 58, nome}, {3, 111, "0220  " "02" + cnpj + "16" "31012025" "12345678901234567"}}},
        {"Sofisa, a GPS", 637,
         [](UiDriver& u) {
             // Same generator as the DARF of Banrisul, but for a GPS: the mark at 133 is "17"
             // instead of "16", and a six-digit period follows it where the DARF has an
             // eight-digit date.
             u.SelectItem("cmbSofisaModalidade", "Tributo - GPS (Guia da Previdência Social)")
                 .SelectItem("rgTipoContribuinteTributoSofisa", "CNPJ")
                 .TypeText("edtIdContribuinteTributoSofisa", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteTributoSofisa", "Metalurgica Sao Joao")
                 .TypeText("edtCodigoReceitaTributoSofisa", "2100")
                 .TypeText("edtExercicioSofisa", "022025");
         },
         GeraPagamentoEletronicoCNAB240, "PG100300.REM", {{3, 14, "N"}, {3, 58, nome}, {3, 111, "2100  " "02" + cnpj + "17" "022025"}}},
        {"Sicoob, a DARF", 756,
         [](UiDriver& u) {
             // DBEdit189 is the reference number's control on this page, as listed in kCobertura;
             // its name does not tell.
             u.SelectItem("DBLkC_ModalidadeSicoob", "Tributo - DARF Normal")
                 .SelectItem("rgTipoContribuinteTributoSicoob", "CNPJ")
                 .TypeText("edtIdContribuinteTributoSicoob", "11.222.333/0001-81")
                 .TypeText("edtNomeContribuinteTributoSicoob", "Metalurgica Sao Joao")
                 .TypeText("edtCodigoReceitaTributoSicoob", "0220")
                 .TypeText("DBEdit189", "12345678901234567")
                 .TypeText("DBEditExercicioSicoob", "31012025");
         },
         GeraPagamentoEletronicoCNAB240, "PG100300.REM", {{3, 14, "N"}, {3, 58, nome}, {3, 111, "0220  " "02" + cnpj + "16" "31012025" "12345678901234567"}}},
        {"Sicoob, a tribute bar code with its payment date", 756,
         [](UiDriver& u) {
             // Like the Bradesco bill, with a tribute's code: the typed 15/05/2026 must stand at
             // 100, between the due date 18/05/2026 at 92 and the amount 123456, that is 1234,56,
             // at 108. Neither of these two is typed.
             u.SelectItem("DBLkC_ModalidadeSicoob", "Pagamento de Contas e Tributos com Código de Barras")
                 .SetText("EdtCodBarraSicoobCtaTriComCodigoBarra", kTributo)
                 .Focus("EdtDataPagamentoSicoobCtaTriComCodigoBarra")
                 .TypeText("EdtDataPagamentoSicoobCtaTriComCodigoBarra", "15/05/2026");
         },
         GeraPagamentoEletronicoCNAB240, "PG100300.REM", {{3, 14, "O"}, {3, 18, kTributo}, {3, 92, "18052026" "15052026" "000000000123456"}}},
    };
    // SetUp has run only once for all the cases, so whatever one of them leaves behind would be
    // met by the next; the statements at the end of the body undo it.
    for (const Ida& ida : idas) {
        SCOPED_TRACE(ida.nome);
        // The payment has to be saved first, because the remittance item refers to it by the key
        // returned here.
        const std::string id = Grava(ida.banco, ida.passos);
        // An empty condition means that the file alone is checked. Where one is given, it is
        // appended to the query as it stands, so it must be valid SQL over the columns of the
        // saved row.
        if (*ida.linha) {
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = " +
                             id + " and " + ida.linha), "1") << ida.linha;
        }
        // A failed assertion inside Confere returns here rather than leaving the test, so the
        // clean-up below still runs and the next bank starts afresh.
        Confere(Remessa(id, ida.banco, ida.gerador, ida.arquivo), ida.trechos);
        // Items go before the modality rows whose keys they hold. This also frees the fixed key
        // 1001 and leaves batch 17 empty for the next payment.
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.titulo_pagar_modalidade");
        // Without the return to 'A', the next case would find the 'E' of this one and its check
        // would pass even if its generator had done nothing.
        Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
        // Most cases expect the same PG100300.REM, so a generator that wrote no file could
        // otherwise be judged by the previous bank's.
        for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(e.path());
    }
}

}  // namespace
}  // namespace vorna::test
