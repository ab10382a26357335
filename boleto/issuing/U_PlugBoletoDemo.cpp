/*
 * Takes one open receivable title through the whole registration path: picks it, makes sure it has
 * its bank number, registers it with the service, then fetches and stores its PDF. The queries
 * defined here supply the columns that the client functions read by name, so a renamed alias
 * breaks them. The order matters, because each stage reads what the one before it left in the
 * database. Errors are not caught here, so a failing stage ends the run and the later ones are not
 * reached.
 */
#include "boleto/issuing/U_PlugBoletoDemo.h"

#include <memory>
#include <string>

#include "boleto/issuing/U_PlugBoleto.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// The registration columns of one open title, from its own account (the bank's default one when
// it has none), its client, company, species and wallet; the homologation of its species and
// account chooses the service's environment.
constexpr const char* kRegistro =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.ID_INTEGRACAO_PLUGBOLETO, t.NUMERO_TITULO_BANCO, t.NUMERO_TITULO,\r\n"
    "       t.DATA_EMISSAO, t.DATA_VENCIMENTO, t.VALOR, t.DESCONTO, t.DATA_DESCONTO, b.LOCAL_PAGAMENTO,\r\n"
    "       cc.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT, cc.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,\r\n"
    "       cc.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT, cc.ACEITE_COBRANCA,\r\n"
    "       NVL(cc.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO, t.ID_ESPECIE_COBRANCA,\r\n"
    "       LPAD(t.CODIGO_BANCO, 3, '0') CODIGO_BANCO, REPLACE(REPLACE(REPLACE(c.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,\r\n"
    "       c.RAZAO_SOCIAL NOME_CLIENTE, c.ENDERECO || ', ' || c.NUMERO ENDERECO, c.BAIRRO, VORNA.SO_NUMERO(c.CEP) CEP,\r\n"
    "       ci.NOME CIDADE, ci.UF, 'Brasil' SacadoEnderecoPais, e.CGC CNPJ, e.EMAIL_FINANCEIRO,\r\n"
    "       e.CEP || ' ' || e.CIDADE || ' ' || e.UF COMPLEMENTO_CEDENTE, es.MULTA, ca.DIAS_PROTESTO,\r\n"
    "       0 DESCONTO_ABATIMENTO, ROUND(t.VALOR * t.MULTA / 100, 2) VALOR_MULTA, 'true' hibrido,\r\n"
    "       NVL((SELECT TO_CHAR(h.HOMOLOGADO) FROM VORNA_FIN.HOMOLOGACAO_BOLETO h\r\n"
    "             WHERE h.ID_ESPECIE_COBRANCA = t.ID_ESPECIE_COBRANCA\r\n"
    "               AND h.SEQUENCIAL_CONTA_CORRENTE = NVL(t.SEQ_CONTA_CORRESPONDENTE, t.SEQUENCIAL_CONTA_CORRENTE)), '0')\r\n"
    "         conta_homologada\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIN.CLIENTE c ON c.CODIGO_CLIENTE = t.CODIGO_CLIENTE\r\n"
    "  JOIN VORNA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA\r\n"
    "  JOIN VORNA_FIN.ESPECIE_COBRANCA es ON es.ID_ESPECIE_COBRANCA = t.ID_ESPECIE_COBRANCA\r\n"
    "  LEFT JOIN VORNA_FIN.CARTEIRA ca ON ca.CODIGO_CARTEIRA = es.CODIGO_CARTEIRA\r\n"
    "  LEFT JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = t.CODIGO_BANCO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE cc\r\n"
    "    ON cc.SEQUENCIAL_CONTA_CORRENTE = NVL(t.SEQUENCIAL_CONTA_CORRENTE, b.SEQUENCIAL_CONTA_CORRENTE)\r\n"
    "  LEFT JOIN VORNA_FIN.CEP cp ON cp.CEP = c.CEP\r\n"
    "  LEFT JOIN VORNA_FIN.CIDADE ci ON ci.CODIGO_CIDADE = cp.CODIGO_CIDADE\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER\r\n"
    "   AND t.DATA_BAIXA IS NULL";

// The account's own text is used when its UTILIZA_OBSERVACAO_BOLETO is 1; any other value, or no
// matching account, falls back to the bank's text. An unknown bank gives no row, which the JSON
// builder treats as an empty observation.
constexpr const char* kObservacao =
    "SELECT NVL(DECODE(cc.UTILIZA_OBSERVACAO_BOLETO, 1, cc.OBSERVACAO_BOLETO, b.OBSERVACAO_BOLETO), '') OBSERVACAO_BOLETO\r\n"
    "  FROM VORNA_FIN.BANCO b\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE cc ON cc.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\r\n"
    " WHERE b.CODIGO_BANCO = :BANCO";

// The CNPJ here is that of the company owning the account, the correspondent account coming first,
// whereas the registration query takes the title's own company. Both joins are inner, so a title
// with neither account gives no row.
constexpr const char* kSolicita =
    "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.VALOR, t.ID_INTEGRACAO_PLUGBOLETO, e.CGC CNPJ\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIN.CONTA_CORRENTE cc\r\n"
    "    ON cc.SEQUENCIAL_CONTA_CORRENTE = NVL(t.SEQ_CONTA_CORRESPONDENTE, t.SEQUENCIAL_CONTA_CORRENTE)\r\n"
    "  JOIN VORNA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = cc.CODIGO_EMPRESA\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER";

// MIN without grouping returns one row even when nothing matches, its key then being null, so the
// caller tests the value and not the row count.
constexpr const char* kTituloDaDemonstracao =
    "SELECT MIN(t.SEQUENCIAL_TITULO_RECEBER)\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIN.CONTA_CORRENTE cc ON cc.SEQUENCIAL_CONTA_CORRENTE = t.SEQUENCIAL_CONTA_CORRENTE\r\n"
    " WHERE t.DATA_BAIXA IS NULL AND cc.TIPO_REMESSA IN ('PM', 'PA')";

// The query is returned unopened. A zero titulo leaves TITULO_RECEBER unbound, for statements that
// lack that parameter.
std::unique_ptr<TQuery> Consulta(const char* sql, double titulo = 0) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    if (titulo) q->ParamByName("TITULO_RECEBER").SetAsFloat(titulo);
    return q;
}

void GeraNossoNumero(double titulo) {
    auto q = Consulta("begin\r\n  vorna_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);\r\nend;");
    q->ParamByName("p_sequencial_titulo_receber").SetAsLargeInt(static_cast<int64_t>(titulo));
    q->ExecSQL();
}

}  // namespace

double PlugBoletoDemo() {
    auto escolha = Consulta(kTituloDaDemonstracao);
    escolha->Open();
    const double titulo = escolha->Fields()[0]->AsFloat();
    if (titulo <= 0) throw Exception("Não há título aberto de conta com registro de boletos");

    auto registro = Consulta(kRegistro, titulo);
    registro->Open();
    const std::string nossoNumero = registro->FieldByName("NUMERO_TITULO_BANCO")->AsString();
    // A lone "." counts as no number, just like an empty column.
    if (nossoNumero.empty() || nossoNumero == ".") {
        GeraNossoNumero(titulo);
        // The open rows were read before the number was generated; only reopening brings it into
        // the registration data.
        registro->Close();
        registro->Open();
    }
    auto observacao = Consulta(kObservacao);
    TQuery* linha = registro.get();
    // The JSON builder reopens the observation for every registration row, so binding here makes
    // it follow the current row: a CODIGO_BANCO of "001" is bound as the number 1. The captured
    // pointer stays valid because registro is declared before observacao and so destroyed after
    // it.
    observacao->BeforeOpen = [linha](TDataSet* ds) {
        auto* q = static_cast<TQuery*>(ds);
        q->ParamByName("BANCO").SetAsFloat(linha->FieldByName("CODIGO_BANCO")->AsFloat());
        q->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(linha->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsFloat());
    };
    // With no log view passed, a refused registration raises here and the consultation is skipped.
    // A title that already has an integration id is passed over and goes straight on to it.
    IncluirBoletosPlugBoleto(registro.get(), observacao.get());

    // Opened only after the registration, so that the row carries the id just stored; registro
    // still holds the earlier value.
    auto solicita = Consulta(kSolicita, titulo);
    solicita->Open();
    ConsultarBoletoPlugBoleto(solicita.get(), "FINANCEIRO", "Boleto registrado pela demonstração");
    return titulo;
}

}  // namespace vorna
