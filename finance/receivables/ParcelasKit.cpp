/*
 * Supplies the steps for splitting a title into instalments: checking the count, cutting up the
 * title number, working out each due date and building the INSERT that copies a row. Each function
 * stands alone; the caller runs them in turn and binds :SEQUENCIAL itself.
 */
#include "finance/receivables/ParcelasKit.h"

#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"

namespace vorna::parcelas {

// Spaces alone count as empty; whether the text is a number is not checked here.
bool QuantidadeInformada(TEdit& quantidade) {
    if (!Trim(quantidade.Text()).empty()) return true;
    MessageDlg("Digite a quantidade de parcelas !", mtError, {mbOK});
    if (quantidade.CanFocus()) quantidade.SetFocus();
    return false;
}

std::unique_ptr<TQuery> Consulta(const std::string& sql) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// Both strings must match position by position, with a separator of one character. For "12/03/A"
// and "/", p1 is 3 and p2 is 6, so s is 4 and e is 5: prefix "12", instalment "03", suffix "A".
// For "12/3" p2 is 0 and e is -1, so the instalment is the rest, "3", and the suffix stays empty.
TPartesNumero PartesNumero(const std::string& numero, const std::string& formatado, const std::string& separador) {
    if (separador.empty()) return {"", "1", ""};
    // The positions are 1-based, 0 when the separator is missing; s and e bound the instalment.
    const int p1 = Pos(separador, formatado);
    const int p2 = p1 > 0 ? Pos(separador, formatado, p1 + 1) : 0;
    const int s = p1 + 1;
    const int e = p2 - 1;
    TPartesNumero partes;
    if (s - 2 >= 1) partes.prefixo = Copy(numero, 1, s - 2);
    if (e > 0) partes.sufixo = Copy(numero, e + 2, 100);
    partes.parcela = Trim(e < s ? Copy(formatado, s, 100) : Copy(formatado, s, e - s + 1));
    if (partes.parcela.empty()) partes.parcela = "1";
    return partes;
}

TDateTime VencimentoParcela(TModoVencimento modo, TDateTime inicio, TDateTime anterior, int prazo, int parcela) {
    switch (modo) {
        case TModoVencimento::DataFixa: return inicio;
        // Only this mode uses anterior and prazo: 10 January plus 30 gives 9 February.
        case TModoVencimento::ProjecaoDias: return anterior + prazo;
        case TModoVencimento::DiaFixo: break;
    }
    auto q = Consulta("SELECT ADD_MONTHS(:INICIO, :MESES) FROM DUAL");
    q->ParamByName("INICIO").SetAsDate(inicio);
    q->ParamByName("MESES").SetAsInteger(parcela);
    q->Open();
    return q->Fields().Fields(0)->AsDateTime();
}

// Names and values grow in the same loop, so their positions always match. The columns ID with
// "S.NEXTVAL" and VALOR with nullptr give "(ID, VALOR)" and "SELECT S.NEXTVAL, VALOR". At least
// one column is needed for a valid statement, and marca must not be nullptr because its first
// character is read.
std::string InsereCopia(const char* tabela, const char* chave, std::span<const TColunaCopia> colunas,
                        const char* marca) {
    std::string nomes, valores;
    for (const TColunaCopia& c : colunas) {
        const char* sep = nomes.empty() ? "" : ", ";
        nomes += std::string(sep) + c.nome;
        valores += std::string(sep) + (c.valor ? c.valor : c.nome);
    }
    return std::string("INSERT ") + (*marca ? std::string(marca) + " " : "") + "INTO " + tabela + "\r\n    (" + nomes + ")\r\n  SELECT " + valores + "\r\n    FROM " +
           tabela + "\r\n   WHERE " + chave + " = :SEQUENCIAL";
}

}  // namespace vorna::parcelas
