// The homologation check: the snapshot of a boleto's 58 settings, built and compared through one
// table of positions, its store in the pair's homologation row, and the divergence rows.
#include "boleto/issuing/U_ValidacaoHomologacaoBoleto.h"

#include <algorithm>
#include <memory>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Forms.h"

namespace vorna {

// Besides the loaded row, it carries the title being checked. The store, the comparison and the
// divergence insert take pair and title from here, not from parameters, so it must be filled
// before they run.
THomologacaoBoleto HomologacaoBoleto;

namespace {
using F = TFonteHomologacao;
}  // namespace

// The order of the entries is the format of the stored snapshot. Moving, adding or removing one
// makes snapshots already stored line up with the wrong labels or differ in length. The six
// DadosAgencia entries, positions 47 to 52, must stay together and in the order of the joined
// text, because that text is inserted whole at the first of them.
const TCampoHomologacao kCamposHomologacao[kQuantidadeCamposHomologacao] = {
    {F::Boleto, "NUMERO_DOCUMENTO_BOLETO", "Número Documento"},
    {F::Boleto, "IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"},
    {F::Boleto, "COMPLEMENTO_CEDENTE", "Complemento Cedente"},
    {F::Boleto, "VALOR_MINIMO_BOLETO", "Valor Mínimo Boleto"},
    {F::Boleto, "NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento"},
    {F::Boleto, "TAXA_ADICIONAL", "Taxa Adicional"},
    {F::Boleto, "PERCENTUAL_MORA_DIARIA", "Mora Diária"},
    {F::Boleto, "LOCAL_PAGAMENTO", "Local Pagamento"},
    {F::Boleto, "CARTEIRA", "Carteira"},
    {F::Boleto, "CARTEIRA_IMPRESSAO", "Carteira Boleto"},
    {F::Boleto, "ESPECIE_BOLETO", "Espécie Boleto"},
    {F::Boleto, "NOME_CEDENTE", "Nome Cedente"},
    {F::Boleto, "IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Cedente"},
    {F::Boleto, "ENDERECO_CEDENTE", "Endereço Cedente"},
    {F::Boleto, "IMPRIME_SACADOR_AVALISTA", "Imprime Sacador Avalista"},
    {F::Boleto, "USO_BANCO_COBRANCA", "Uso Banco"},
    {F::Boleto, "IMPRIME_DIGITO_VERIFICADOR", "Imprime Dígito Verificador"},
    {F::Boleto, "NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para o Nosso Número"},
    {F::Boleto, "ACEITE_COBRANCA", "Aceite"},
    {F::Boleto, "CODIGO_CEDENTE_FORMATADO", "Código Cedente Formatado"},
    {F::Boleto, "CODIGO_CEDENTE", "Código Cedente"},
    {F::Boleto, "DIGITO_CEDENTE", "Dígito Cedente"},
    {F::Boleto, "CODIGO_EMPRESA_BANCO", "Código Empresa Banco"},
    {F::Boleto, "IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
    {F::Boleto, "SEQ_CONTA_CORRENTE_DEFAULT", "Sequencial Conta Corrente Default"},
    {F::Boleto, "CONTA_CORRENTE_DEFAULT", "Conta Corrente Default"},
    {F::Boleto, "DIGITO_CONTA_CORRENTE_DEFAULT", "Dígito Conta Corrente Default"},
    {F::Boleto, "TIPO_CONTA", "Tipo Conta"},
    {F::Boleto, "MULTA", "Multa"},
    {F::Boleto, "TIPO_IDENTIFICADOR_BOLETO", "Tipo Identificador Boleto"},
    {F::Boleto, "COBRANCA_REGISTRADA", "Cobrança Registrada"},
    {F::Boleto, "TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
    {F::Boleto, "CIP", "CIP"},
    {F::Boleto, "BOLETO_RESPONSABILIDADE", "Responsabilidade Boleto"},
    {F::Boleto, "DIAS_PROTESTO", "Dias Protesto"},
    {F::Boleto, "CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"},
    {F::Boleto, "LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador"},
    {F::Boleto, "OPERACAO_DAYCOVAL", "Operação DAYCOVAL"},
    {F::Boleto, "CODIGO_CEDENTE_DAYCOVAL", "Código Cedente DAYCOVAL"},
    {F::Boleto, "DIGITO_CEDENTE_DAYCOVAL", "Dígito Cedente DAYCOVAL"},
    {F::Boleto, "NOME_BENEFICIARIO", "Nome Beneficiário"},
    {F::ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA", "Imprime Comprovante Entrega"},
    {F::Observacao, "V_ObservacaoBoleto", "Observação"},
    {F::PostoAgencia, "V_PostoAgencia", "Posto Agência"},
    {F::Boleto, "SEQ_CONTA_CORRESPONDENTE", "Conta Correspondente"},
    {F::Boleto, "BANCO_CORRESPONDENTE", "Banco Correspondente"},
    {F::DadosAgencia, "CODIGO_AGENCIA_DEFAULT", "Agencia Default"},
    {F::DadosAgencia, "DIGITO_AGENCIA_DEFAULT", "Dígito Agência Default"},
    {F::DadosAgencia, "CODIGO_AGENCIA_CORRESPONDENTE", "Agência Correspondente"},
    {F::DadosAgencia, "DIGITO_AGENCIA_CORRESPONDENTE", "Dígito Agência Correspondente"},
    {F::DadosAgencia, "NUMERO_CONTA_CORRESPONDENTE", "Conta Correspondente"},
    {F::DadosAgencia, "DIGITO_CONTA_CORRESPONDENTE", "Dígito Conta Correspondente"},
    {F::Parametros, "DESCONTO_ABATIMENTO_BOLETO", "Desconto Abatimento Boleto"},
    {F::Boleto, "NOSSO_NUMERO_INI", "Início Faixa"},
    {F::Boleto, "NOSSO_NUMERO_FIM", "Fim Faixa"},
    {F::Boleto, "PREFIXO_BOLETO", "Prefixo/Código Convenio"},
    {F::Boleto, "QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
    {F::Boleto, "FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"},
};

namespace {

// Gives a query on the application's database with its text set but not yet opened or executed, so
// callers can bind parameters or add lines first. The caller owns it.
std::unique_ptr<TQuery> Consulta(const char* sql) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// The current record's account, species and title, for the rows written about them.
void BindPar(TQuery& q) {
    // The statement passed in must declare these three parameters under these names, as both
    // INSERTs that use this helper do.
    q.ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(HomologacaoBoleto.sequencial_conta_corrente);
    q.ParamByName("ID_ESPECIE_COBRANCA").SetAsFloat(HomologacaoBoleto.Id_especie_cobranca);
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(HomologacaoBoleto.Sequencial_titulo_receber);
}

// Empties the unit-level record when a check ends, however it ends.
struct TFimVerificacao {
    // Being a destructor, it runs on the early returns of the check and when an exception unwinds
    // it, so no later operation sees a stale pair or title.
    ~TFimVerificacao() { LimpaHomologacaoBoleto(); }
};

}  // namespace

// Walks the position table and takes each value from the source its entry names. The walk adds 53
// texts: 52 single values and the joined agency text. When that text holds six values with five
// bars between them, the result has 52 + 5 = 57 bars and splits back into 58 positions.
std::string MontaChaveHomologacao(TQuery& Boleto, TQuery& ParametrosFinanceiro, TQuery& Parametros,
                                  const std::string& V_ObservacaoBoleto, const std::string& V_PostoAgencia,
                                  const std::string& V_DadosAgenciaBoleto) {
    // Set once the joined agency text is in, so the other five DadosAgencia entries add nothing.
    bool dadosAgencia = false;
    std::vector<std::string> valores;
    for (const TCampoHomologacao& c : kCamposHomologacao) {
        switch (c.Fonte) {
        case F::Boleto: valores.push_back(Boleto.FieldByName(c.Coluna)->AsString()); break;
        case F::ParametrosFinanceiro: valores.push_back(ParametrosFinanceiro.FieldByName(c.Coluna)->AsString()); break;
        case F::Parametros: valores.push_back(Parametros.FieldByName(c.Coluna)->AsString()); break;
        case F::Observacao: valores.push_back(V_ObservacaoBoleto); break;
        case F::PostoAgencia: valores.push_back(V_PostoAgencia); break;
        case F::DadosAgencia:
            // The six values are already joined in one text: it goes in once, as it is.
            if (!dadosAgencia) valores.push_back(V_DadosAgenciaBoleto);
            dadosAgencia = true;
            break;
        }
    }
    std::string chave;
    // The bar goes before each value except the first, and an empty value keeps its place: A,
    // empty and C give A||C. Dropping empty values would shift the positions after them.
    for (size_t i = 0; i < valores.size(); ++i) chave += (i ? "|" : "") + valores[i];
    return chave;
}

void LimpaHomologacaoBoleto() { HomologacaoBoleto = THomologacaoBoleto{}; }

// Returns the row by value and leaves the unit-level record empty; the caller decides whether to
// assign the result to it. The title is not part of the row, so Sequencial_titulo_receber comes
// back as 0 and has to be set afterwards.
THomologacaoBoleto CarregaHomologacaoBoleto(TIdEspecieCobranca especie, TSequencialContaCorrente conta) {
    LimpaHomologacaoBoleto();
    auto q = Consulta(
        "SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO,\r\n"
        "       VERSAO_CHAVE_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE\r\n"
        "  FROM VORNA_FIN.HOMOLOGACAO_BOLETO\r\n"
        " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\r\n"
        "   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    q->ParamByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie.Valor);
    q->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(conta.Valor);
    q->Open();
    THomologacaoBoleto h;
    // The default record has id 0, which the check reads as a pair without a row.
    if (q->IsEmpty()) return h;
    auto texto = [&](const char* coluna) { return q->FieldByName(coluna)->AsString(); };
    h.Id_homologacao_boleto = q->FieldByName("ID_HOMOLOGACAO_BOLETO")->AsFloat();
    // Kept as text so that a null stays distinct from 0: both mean the pair is still in
    // homologation, but the store writes 0 over a null alone.
    h.Homologado = Variant(texto("HOMOLOGADO"));
    h.Chave_boleto = texto("CHAVE_BOLETO");
    h.Data_chave_boleto = texto("DATA_CHAVE_BOLETO");
    h.Usuario_chave_boleto = texto("USUARIO_CHAVE_BOLETO");
    h.Versao_chave_boleto = texto("VERSAO_CHAVE_BOLETO");
    h.Id_especie_cobranca = q->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat();
    h.sequencial_conta_corrente = q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    return h;
}

// The temporary query lives until the end of the full expression, so it outlasts ExecSQL.
void ExcluiDivergenciasHomologacao() { Consulta("DELETE FROM VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO")->ExecSQL(); }

bool ExisteDivergenciaHomologacao() {
    auto q = Consulta("select count(1)qtde from VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    q->Open();
    // An aggregate without GROUP BY yields exactly one row even when the table is empty, so the
    // field can be read without an IsEmpty test.
    return q->FieldByName("QTDE")->AsInteger() > 0;
}

// The account, species and title come from the unit-level record, so this must run while a check
// has it filled.
void InsereDivergenciaHomologacao(const std::string& campo, const std::string& antigo, const std::string& novo) {
    auto q = Consulta(
        "INSERT INTO VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO\r\n"
        "  (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO,\r\n"
        "   VALOR_NOVO)\r\n"
        "VALUES (:SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :CAMPO_ALTERADO,\r\n"
        "        :VALOR_ANTIGO, :VALOR_NOVO)");
    BindPar(*q);
    q->ParamByName("CAMPO_ALTERADO").SetAsString(campo);
    q->ParamByName("VALOR_ANTIGO").SetAsString(antigo);
    q->ParamByName("VALOR_NOVO").SetAsString(novo);
    q->ExecSQL();
}

void ComparaCamposHomologacao(const std::vector<std::string>& antigos, const std::vector<std::string>& novos) {
    // Lengths are compared first because one value more or less shifts those after it, and a
    // comparison by position would then report differences that are mere displacement.
    if (antigos.size() != novos.size()) {
        // The row shows the number of parts minus one: 59 and 58 parts are written as 58 and 57.
        // The cast to a signed type comes before the subtraction, so an empty vector gives -1 and
        // does not wrap round.
        InsereDivergenciaHomologacao(kRotuloQuantidadeHomologacao, IntToStr(static_cast<long long>(antigos.size()) - 1),
                                     IntToStr(static_cast<long long>(novos.size()) - 1));
        Application.MessageBox("Houve Alteração na quantidade de registro que compõem a chave de homologação!",
                               ".:: Erro ::.", MB_ICONERROR);
        return;
    }
    // Snapshots of equal length but fewer values than positions are compared where both have one.
    const size_t posicoes = std::min(antigos.size(), static_cast<size_t>(kQuantidadeCamposHomologacao));
    // Both vectors have the same length here, so one bound serves for both. Capping it at 58 keeps
    // the index inside the label table, and parts past the 58th are not compared.
    for (size_t i = 0; i < posicoes; ++i)
        if (antigos[i] != novos[i]) InsereDivergenciaHomologacao(kCamposHomologacao[i].Rotulo, antigos[i], novos[i]);
}

// Takes the current snapshot in plain text, unlike GravaChaveHomologacao, which takes it
// enciphered. The differences end up as rows in the work table, not in a return value.
void VerificaChaveHomologacao(const std::string& chave) {
    const std::string& cifrada = HomologacaoBoleto.Chave_boleto;
    // An empty stored key is not passed to the cipher. Deciphering happens before the version is
    // looked at, so an error there reaches the caller whatever the version is.
    const std::string armazenada = cifrada.empty() ? "" : Criptografa("D", cifrada, "");
    const std::vector<std::string> antigos = SeparaTexto(armazenada, "|");
    const std::vector<std::string> novos = SeparaTexto(chave, "|");
    // The labels and positions of the table describe version 1, so other versions are not
    // compared.
    if (HomologacaoBoleto.Versao_chave_boleto == "1") ComparaCamposHomologacao(antigos, novos);
}

// Expects the text already enciphered and writes it as it is. The update finds its row by the id
// in the unit-level record, and the history row takes its pair and title from the same record.
void GravaChaveHomologacao(const std::string& chave) {
    // Time and user are read once and used in both statements, so the homologation row and its
    // history row carry the same stamp.
    const TDateTime agora = RetornaDataHoraServidor();
    const std::string usuario = RetornaUsuarioBanco();
    // A null HOMOLOGADO becomes 0 with the first store; any other value stays as it is.
    const bool zeraHomologado = VarToStr(HomologacaoBoleto.Homologado).empty();
    // The statement is assembled line by line because the HOMOLOGADO assignment is present just
    // for a null value; the parameters are bound after the text is complete.
    auto atualiza = Consulta("");
    atualiza->SQL.Add("UPDATE VORNA_FIN.HOMOLOGACAO_BOLETO");
    atualiza->SQL.Add("   SET CHAVE_BOLETO = :CHAVE_BOLETO,");
    if (zeraHomologado) atualiza->SQL.Add("       HOMOLOGADO = 0,");
    atualiza->SQL.Add("       DATA_CHAVE_BOLETO = :DATA_CHAVE_BOLETO,");
    atualiza->SQL.Add("       USUARIO_CHAVE_BOLETO = :USUARIO_CHAVE_BOLETO,");
    atualiza->SQL.Add("       VERSAO_CHAVE_BOLETO = :VERSAO_CHAVE_BOLETO");
    atualiza->SQL.Add(" WHERE ID_HOMOLOGACAO_BOLETO = :ID_HOMOLOGACAO_BOLETO");
    atualiza->ParamByName("CHAVE_BOLETO").SetAsString(chave);
    atualiza->ParamByName("DATA_CHAVE_BOLETO").SetAsDateTime(agora);
    atualiza->ParamByName("USUARIO_CHAVE_BOLETO").SetAsString(usuario);
    // Text that is not a number falls back to 1. The check has already turned an empty or 0
    // version into 1 by this point.
    atualiza->ParamByName("VERSAO_CHAVE_BOLETO").SetAsInteger(StrToIntDef(HomologacaoBoleto.Versao_chave_boleto, 1));
    atualiza->ParamByName("ID_HOMOLOGACAO_BOLETO").SetAsFloat(HomologacaoBoleto.Id_homologacao_boleto);
    atualiza->ExecSQL();

    // Inserted after the update, so an update that raises an error leaves no history row behind.
    auto historico = Consulta(
        "INSERT INTO VORNA_FIN.HISTORICO_HOMOLOGACAO\r\n"
        "  (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER,\r\n"
        "   USUARIO, DATA)\r\n"
        "VALUES (VORNA_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, 'B',\r\n"
        "        :SEQUENCIAL_TITULO_RECEBER, :USUARIO, :DATA)");
    BindPar(*historico);
    historico->ParamByName("USUARIO").SetAsString(usuario);
    historico->ParamByName("DATA").SetAsDateTime(agora);
    historico->ExecSQL();
}

// Loads the pair's row, builds the snapshot from the filled form and then either stores or
// compares it. The outcome is left in the database, and the unit-level record is filled just for
// the duration of the call.
void ValidaHomologacaoBoleto(TF_eDocImpressaoBoleto& Form) {
    // Declared before anything else so that each exit below, the early returns included, empties
    // the record.
    TFimVerificacao fim;
    TQuery& boleto = *Form.Q_Impressao_Boleto_Laser;
    // With no boleto row the check ends before the delete, so the work table keeps what it had. A
    // pair without a homologation row ends further down, after the table has been emptied.
    if (boleto.IsEmpty()) return;
    ExcluiDivergenciasHomologacao();
    LimpaHomologacaoBoleto();

    const TField* correspondente = boleto.FieldByName("SEQ_CONTA_CORRESPONDENTE");
    // The correspondent account takes precedence: with correspondent 12 and default 7 the pair is
    // looked up under 12, and under 7 when the correspondent is null. The test is for null, so a
    // stored 0 would be used as it is.
    const double conta = correspondente->IsNull() ? boleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsFloat()
                                                  : correspondente->AsFloat();
    const double especie = boleto.FieldByName("ID_ESPECIE_COBRANCA")->AsFloat();
    HomologacaoBoleto = CarregaHomologacaoBoleto(TIdEspecieCobranca(especie), TSequencialContaCorrente(conta));
    if (HomologacaoBoleto.Id_homologacao_boleto == 0) return;
    // Set after the load, because the assignment above replaces the whole record; the history and
    // divergence rows need it.
    HomologacaoBoleto.Sequencial_titulo_receber = boleto.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat();

    // A reference into the unit-level record, so the default given below is also what
    // GravaChaveHomologacao writes and VerificaChaveHomologacao tests.
    std::string& versao = HomologacaoBoleto.Versao_chave_boleto;
    if (versao.empty() || versao == "0") versao.assign(1, '1');
    // Only version 1 has a snapshot; any other version stores and compares nothing.
    const std::string chave =
        versao == "1" ? MontaChaveHomologacao(boleto, *Form.Q_ParametrosFinanceiro, *Form.Q_Parametros,
                                              Form.V_ObservacaoBoleto, Form.V_PostoAgencia, Form.V_DadosAgenciaBoleto)
                      : "";
    const std::string cifrada = chave.empty() ? "" : Criptografa("E", chave, "");

    const std::string homologado = VarToStr(HomologacaoBoleto.Homologado);
    // A null or 0 stores a new snapshot over the previous one; another value, such as 1, compares
    // and leaves the stored snapshot untouched.
    if (homologado.empty() || homologado == "0") {
        // The store gets the enciphered text, while the comparison below gets the plain one and
        // deciphers the stored side itself.
        GravaChaveHomologacao(cifrada);
        Application.MessageBox("ATENÇÃO! Conta Corrente em Homologação!", ".:: Advertência ::.", MB_ICONWARNING);
    } else {
        VerificaChaveHomologacao(chave);
    }
}

}  // namespace vorna
