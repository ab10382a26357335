// The detail's share of the title's payment modality rows: their cached query and update
// statements, the defaults of a new row, the title's wallet value kept as the rows are read, the
// checks a row meets when it is posted, and the totals the page shows.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/CheckCGC.h"
#include "frame/CheckCPF.h"
#include "frame/U_Funcoes.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Currency.h"
#include "platform/base/Numbers.h"
#include "platform/base/ScopedFlag.h"
#include "platform/base/Text.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

using receber_detalhe::Numero;

// A plain SQL comment carried by the modality query and its three update statements; the total
// query and the supplier lookup go without it.
constexpr const char* kEtiqueta = "/*PRG #4044*/";

// The columns of a modality row in the order the insert writes them. `reserva` is the value the
// modality rows query shows when the row has none: the supplier's own, else the first active
// account of the supplier's entity.
struct TColunaModalidade {
    // Serves as column, result field and parameter name at once, so it must match the table column
    // exactly.
    const char* nome;
    // An SQL expression, not a column name. It is dereferenced to test for emptiness, so a column
    // without a fallback needs "" and never a null pointer.
    const char* reserva;
};

// A macro because the column name is joined to its neighbours as adjacent string literals, which
// keeps the table below constexpr; the argument must itself be a literal. The text relies on the
// alias F, which SqlModalidades gives to the supplier.
#define VORNA_CONTA_ENTIDADE(c)                                                                          \
    "(SELECT CE." c " FROM VORNA_FIN.CONTA_CORRENTE_ENTIDADE CE WHERE CE.ID_ENTIDADE = F.ID_ENTIDADE " \
    "AND CE.ATIVA = 1 AND ROWNUM = 1)"

// The one list behind the select, the insert and the update: an entry added here reaches all
// three. As the update writes every column but the key from the row's fields, a fallback value
// shown for an empty column is stored once an edited row is applied.
constexpr TColunaModalidade kColunas[] = {
    {"ID_TITULO_PAGAR_MODALIDADE", ""},
    {"SEQUENCIAL_TITULO_PAGAR", ""},
    {"VALOR", ""},
    {"MODALIDADE_PAGAMENTO", ""},
    {"RAZAO_SOCIAL_FAVORECIDO", ""},
    {"TIPO_PESSOA_FAVORECIDO", "F.TIPO_PESSOA"},
    {"CNPJ_CPF_FAVORECIDO", ""},
    {"CODIGO_BANCO_FORNECEDOR", "NVL(F.CODIGO_BANCO, " VORNA_CONTA_ENTIDADE("CODIGO_BANCO") ")"},
    {"CODIGO_AGENCIA_FORNECEDOR", "NVL(F.CODIGO_AGENCIA, " VORNA_CONTA_ENTIDADE("AGENCIA") ")"},
    {"DIGITO_AGENCIA_FORNECEDOR", "NVL(F.DIGITO_AGENCIA, " VORNA_CONTA_ENTIDADE("DIGITO_AGENCIA") ")"},
    {"CONTA_CORRENTE_FORNECEDOR", "NVL(F.CONTA_CORRENTE_FORNECEDOR, " VORNA_CONTA_ENTIDADE("CONTA") ")"},
    {"DIGITO_CONTA_FORNECEDOR", "NVL(F.DIGITO_CONTA_CORRENTE, " VORNA_CONTA_ENTIDADE("DIGITO_CONTA") ")"},
    {"TIPO_DOCUMENTO", ""},
    {"CAMPO_LIVRE", ""},
    {"FINALIDADE_DOC", ""},
    {"TIPO_CONTA", ""},
    {"INSTRUCAO", ""},
    {"CARTEIRA", ""},
    {"VALOR_DOCUMENTO", ""},
    {"FATOR_VENCIMENTO", ""},
    {"CODIGO_BANCO", ""},
    {"CODIGO_EMPRESA_LOCAL", ""},
    {"DIGITO_CODIGO_BARRA", ""},
    {"NOSSO_NUMERO", ""},
    {"HORA_CONSULTA_SALDO", ""},
    {"CODIGO_BANCO_MODALIDADE", ""},
    {"CODIGO_COMPENSACAO", ""},
    {"ID_PARAMETRO_PAGAMENTO_INSS", ""},
    {"DESCRICAO_MODALIDADE", ""},
    {"TIPO_CONTRIBUINTE", ""},
    {"ID_CONTRIBUINTE", ""},
    {"NOME_CONTRIBUINTE", ""},
    {"CODIGO_RECEITA_TRIBUTO", ""},
    {"NUMERO_REFERENCIA_TRIBUTO", ""},
    {"CODIGO_DIVIDA_ATIVA", ""},
    {"INSCRICAO_ESTADUAL", ""},
    {"NUMERO_PARCELA_NOTIFICACAO", ""},
    {"EXERCICIO", ""},
    {"RENAVAM", ""},
    {"UNIDADE_FEDERATIVA", ""},
    {"CODIGO_MUNICIPIO", ""},
    {"PLACA", ""},
    {"VALOR_RECEITA_BRUTA_ACUMULADA", ""},
    {"PAGAMENTO_FGTS", ""},
    {"ID_FGTS", ""},
    {"NUMERO_LACRE_CONECT_SOCIAL", ""},
    {"DIGITO_LACRE_CONECT_SOCIAL", ""},
    {"CODIGO_FILIAL", ""},
    {"LINHA_DIGITAVEL_BOLETO", ""},
    {"VALOR_HONORARIO", ""},
    {"CODIGO_INDICE", ""},
    {"CODIGO_BARRA_BOLETO", ""},
    {"VALOR_OUTRAS_ENTIDADES", ""},
    {"ID_TIPO_CODBAR", ""},
    {"NOVO_RENAVAM", ""},
    {"CODIGO_RASTREAMENTO", ""},
    {"RECONHECIMENTO_DIVIDA", ""},
    {"CODIGO_MOTIVO_ALEGACAO", ""},
    {"MOEDA", ""},
    {"DATA_VENCIMENTO_BOLETO", ""},
    {"DATA_PAGAMENTO_BOLETO", ""},
    {"RAZAO_SOCIAL_PAGADOR", ""},
    {"TIPO_PESSOA_PAGADOR", ""},
    {"CNPJ_CPF_PAGADOR", ""},
    {"RAZAO_SOCIAL_SACADOR", ""},
    {"TIPO_PESSOA_SACADOR", ""},
    {"CNPJ_CPF_SACADOR", ""},
    {"TIPO_CHAVE", "F.TIPO_CHAVE"},
    {"CHAVE_PIX", "F.CHAVE_PIX"},
    {"PIX_QRCODE", ""},
    {"INDICATIVO_FORMA_PAGAMENTO", ""},
    {"COMP_TIPO_SERVICO", ""},
    {"FINALIDADE_TED", ""},
};
#undef VORNA_CONTA_ENTIDADE

// The value of the title's rows that a remittance item answered with `retorno`: a row counts once,
// however many of its items came back so.
std::string SomaComRetorno(const char* titulo, const char* retorno) {
    // EXISTS rather than a join keeps the sum right: a row of 100 with two items answered "R" adds
    // 100, where a join would add 200. Both arguments go into the SQL as raw text, so they must be
    // constants of the code: `titulo` is a column or a parameter name. NVL turns "no such row"
    // into 0.
    return std::string("NVL((SELECT SUM(R.VALOR) FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE R\r\n"
                       "             WHERE R.SEQUENCIAL_TITULO_PAGAR = ") + titulo + "\r\n"
                       "               AND EXISTS (SELECT 1 FROM VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO I\r\n"
                       "                            WHERE I.ID_TITULO_PAGAR_MODALIDADE = R.ID_TITULO_PAGAR_MODALIDADE\r\n"
                       "                              AND I.RETORNO = '" + retorno + "')), 0)";
}

// Title and supplier are inner joins, because the fallbacks need F; the banks and the INSS
// parameter are left joins, so a row without them still shows. The three totals belong to the
// title and repeat on every row, which means an empty result carries no totals at all. The four
// blocks cut the typed line at 1, 13, 25 and 37, covering 48 characters.
std::string SqlModalidades() {
    std::string colunas;
    for (const TColunaModalidade& c : kColunas) {
        const std::string coluna = std::string("M.") + c.nome;
        // A column wrapped in NVL loses its own name, so the alias restores it and FieldByName
        // still finds it; a bare column needs none.
        colunas += std::string(colunas.empty() ? "" : ",\r\n       ") +
                   (*c.reserva ? "NVL(" + coluna + ", " + c.reserva + ") " + c.nome : coluna);
    }
    // Ties both sums to the title of the row being read, through the outer alias M.
    auto soma = [](const char* retorno) { return SomaComRetorno("M.SEQUENCIAL_TITULO_PAGAR", retorno); };
    return std::string("SELECT ") + kEtiqueta + "\r\n       " + colunas +
           ",\r\n       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,\r\n"
           "       PI.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(PI.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,\r\n"
           "       " + soma("O") + " VALOR_TOTAL_LIQUIDADO,\r\n"
           "       " + soma("R") + " VALOR_TOTAL_REJEITADO,\r\n"
           "       NVL((SELECT SUM(M3.VALOR) FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M3\r\n"
           "             WHERE M3.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR), 0) VALOR_TOTAL_LANCADO,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,\r\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4\r\n"
           "  FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
           "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\r\n"
           "  LEFT JOIN VORNA_RH.PARAMETRO_PAGAMENTO_INSS PI\r\n"
           "    ON PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS\r\n"
           " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
}

// Insert of the 73 columns, update of all but the key, delete, both by the old key.
void PreparaAtualizacaoModalidade(TUpdateSQL& upd) {
    // Built in one pass so that names and values stay in the same order, which the insert depends
    // on. Only columns of the table are in kColunas, so the joined bank names and computed totals
    // of the query are never written back.
    std::string nomes, valores, atribuicoes;
    for (const TColunaModalidade& c : kColunas) {
        const std::string nome = c.nome;
        nomes += (nomes.empty() ? "" : ", ") + nome;
        // The first value opens with ":" and the later ones with ", :", giving ":A, :B" beside the
        // names "A, B".
        valores += (valores.empty() ? ":" : ", :") + nome;
        // The key is left out of the SET list because the WHERE clause finds the row by it.
        if (nome != "ID_TITULO_PAGAR_MODALIDADE")
            atribuicoes += (atribuicoes.empty() ? "" : ",\r\n       ") + nome + " = :" + nome;
    }
    const std::string inicio = std::string(kEtiqueta) + "\r\n";
    // The OLD_ prefix makes the update object supply the value the field had before the edit.
    const std::string porChave = "\r\n WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
    upd.InsertSQL.SetText(inicio + "INSERT INTO VORNA_FIN.TITULO_PAGAR_MODALIDADE\r\n  (" + nomes + ")\r\nVALUES\r\n  (" +
                          valores + ")");
    upd.ModifySQL.SetText(inicio + "UPDATE VORNA_FIN.TITULO_PAGAR_MODALIDADE\r\n   SET " + atribuicoes + porChave);
    upd.DeleteSQL.SetText(inicio + "DELETE FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE" + porChave);
}

// What the title's stored rows promise (without those a remittance rejected) and what of it was
// already settled.
std::string SqlTotalModalidade() {
    // With rows of 100, 50 and 30, the 50 rejected and the 30 paid, VALOR_TOTAL is 180 - 50 = 130
    // and VALOR_MODALIDADE_BAIXADA is 30, leaving 100 promised and unsettled. An aggregate without
    // GROUP BY returns one row even for a title with no rows, so callers read it without testing
    // for an empty result. It sums the stored table, so a row still being inserted is not in it.
    return "SELECT NVL(SUM(M.VALOR), 0)\r\n"
           "     - " + SomaComRetorno(":SEQUENCIAL_TITULO_PAGAR", "R") + " VALOR_TOTAL,\r\n"
           "       NVL((SELECT SUM(B.VALOR) FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE B\r\n"
           "             WHERE B.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
           "               AND EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
           "                            WHERE P.ID_TITULO_PAGAR_MODALIDADE = B.ID_TITULO_PAGAR_MODALIDADE)), 0)\r\n"
           "       VALOR_MODALIDADE_BAIXADA\r\n"
           "  FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
           " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
}


// The paying banks that check the payee's document, the modalities (or the service type) that
// skip the check, and where their PIX checks run.
constexpr int kIsentas1[] = {11, 16, 17, 18, 21, 22, 23, 24};
constexpr int kIsentas275[] = {16, 17, 18, 22, 23, 24, 25, 26, 27};
// Held as integers because the caller converts the modality first: "05" on the row becomes 5 and
// matches.
constexpr int kIsentas409[] = {5, 6, 7};
constexpr int kIsentas341[] = {16, 17, 18, 19, 22, 25, 27, 28};

}  // namespace

// Each entry gives the bank, its exempt modalities, the service type that exempts instead of them
// when not zero, and the PIX form. Bank 237 has neither kind of exemption, so its payee document
// goes to the check for every modality. A bank not listed gets nothing from this table; 756 has
// its check called straight from the post handler.
const TF_Titulo_Pagar_Detalhe::TChecagemBanco TF_Titulo_Pagar_Detalhe::kChecagensBanco[] = {
    {237, {}, 0, TFormaPix::A}, {399, {}, 22, TFormaPix::Nenhuma}, {1, kIsentas1, 0, TFormaPix::Nenhuma},
    {275, kIsentas275, 0, TFormaPix::Nenhuma}, {409, kIsentas409, 0, TFormaPix::Nenhuma}, {341, kIsentas341, 0, TFormaPix::B},
};

namespace {

// The column's text without surrounding blanks.
std::string Texto(TDataSet& m, const char* coluna) { return Trim(m.FieldByName(coluna)->AsString()); }

// Compares the exact text, so "1" does not match "01".
bool Entre(const std::string& valor, std::initializer_list<const char*> lista) {
    for (const char* v : lista)
        if (valor == v) return true;
    return false;
}
// An empty list gives false, which is how a bank without exempt modalities exempts none.
bool Entre(int valor, std::span<const int> lista) {
    for (int v : lista)
        if (valor == v) return true;
    return false;
}

// Goes through Texto, so a column holding only blanks counts as empty.
bool AlgumVazio(TDataSet& m, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas)
        if (Texto(m, c).empty()) return true;
    return false;
}

// Turns "1" into "01" and "2" into "02". Other values, including ones already converted, stay as
// they are, so posting the same row again changes nothing.
void TipoContaDoisDigitos(TDataSet& m) {
    const std::string tipo = Texto(m, "TIPO_CONTA");
    if (tipo == "1" || tipo == "2") m.FieldByName("TIPO_CONTA")->SetAsString("0" + tipo);
}

// Abort raises the silent exception that stops the post after the user has read the message. Since
// it never returns, the checks that call it need no else branch and the code after them can count
// on the condition being met.
[[noreturn]] void RecusaModalidade(const std::string& mensagem, TMsgDlgType tipo) {
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

}  // namespace

// Must run before AbreModalidades, AbreTotalModalidade or the document checks, which use these
// components without testing them for null.
void TF_Titulo_Pagar_Detalhe::CriaLinhas() {
    Q_Titulo_Modalidade = CreateComponent<TQuery>(this, "Q_Titulo_Modalidade");
    Q_Titulo_Modalidade->SetDatabaseName("Data_Base");
    Q_Titulo_Modalidade->SQL.SetText(SqlModalidades());
    Upd_Titulo_Modalidade = CreateComponent<TUpdateSQL>(this, "Upd_Titulo_Modalidade");
    PreparaAtualizacaoModalidade(*Upd_Titulo_Modalidade);
    // Posted rows stay in the cache until the updates are applied. The query joins several tables,
    // so the update object has to state how a row is written to the one table it belongs to.
    Q_Titulo_Modalidade->SetCachedUpdates(true);
    Q_Titulo_Modalidade->SetUpdateObject(Upd_Titulo_Modalidade);
    // The three handlers carry the rules of a row: opening refreshes the wallet value and the add
    // button, inserting fills the defaults, and posting runs the checks.
    Q_Titulo_Modalidade->AfterOpen = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterOpen(d); };
    Q_Titulo_Modalidade->AfterInsert = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade->BeforePost = [this](TDataSet* d) { Q_Titulo_ModalidadeBeforePost(d); };
    CheckCGC1 = CreateComponent<TCheckCGC>(this, "CheckCGC1");
    CheckCPF1 = CreateComponent<TCheckCPF>(this, "CheckCPF1");
    DS_Titulo_Modalidade = CreateComponent<TDataSource>(this, "DS_Titulo_Modalidade");
    DS_Titulo_Modalidade->SetDataSet(Q_Titulo_Modalidade);
    Q_Total_Modalidade = CreateComponent<TQuery>(this, "Q_Total_Modalidade");
    Q_Total_Modalidade->SetDatabaseName("Data_Base");
    Q_Total_Modalidade->SQL.SetText(SqlTotalModalidade());
}

// Closing first makes the new parameter take effect on a fresh read. Opening then fires the
// AfterOpen handler, so calling this also recalculates the wallet value and the buttons.
void TF_Titulo_Pagar_Detalhe::AbreModalidades() {
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Titulo_Modalidade->Open();
}

// What the title still owes today, less what was paid outside the rows and what the rows promise
// (those a remittance rejected aside), decides whether a row may be added and, for an unsettled
// title being edited, is kept as its wallet value.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(TDataSet* d) {
    receber_detalhe::Formata(d, {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                                 "VALOR_OUTRAS_ENTIDADES"},
                             "##,###,##0.00");
    // Both amounts become Currency before the subtraction, so the comparisons with zero below are
    // not upset by binary fractions.
    const Currency saldo = Currency::FromDouble(CalculaEncargos()) - Currency::FromDouble(ValorPagoSemModalidade());
    ReabreBaixa();
    const bool semLinhas = d->IsEmpty();
    // The totals repeat on every row, so the current one is enough; with no rows there is nothing
    // to read and the sum is zero. For example, 700 entered with 200 rejected counts as 500.
    const Currency lancado = semLinhas ? Currency(0)
                                       : d->FieldByName("VALOR_TOTAL_LANCADO")->AsCurrency() -
                                             d->FieldByName("VALOR_TOTAL_REJEITADO")->AsCurrency();
    // A balance of 1000 with 500 promised leaves room for a row, while exactly 0 left disables the
    // button. When there is room but v_nota_entrada_fechado is set, the button keeps the state it
    // had.
    if (saldo - lancado <= Currency(0)) SpeedButton1->SetEnabled(false);
    else if (!v_nota_entrada_fechado) SpeedButton1->SetEnabled(true);
    // An empty title list has no title to write to.
    TQuery& titulo = *MainTable;
    const bool haTitulo = titulo.State() == dsInsert || !titulo.IsEmpty();
    // Once the title has a settlement date its wallet value is left alone. Without rows the wallet
    // takes the whole balance; with rows it takes what they leave, and only while the balance is
    // above zero.
    if (haTitulo && titulo.FieldByName("DATA_BAIXA")->IsNull()) {
        if (semLinhas) GravaCarteira(saldo, true);
        else if (saldo > Currency(0)) GravaCarteira(saldo - lancado, false);
    }
    // The payee on the page can be changed only while the title has no modality rows.
    edtFavorecido->SetEnabled(semLinhas);
    btnFavorecido->SetEnabled(semLinhas);
}

// The wallet value changes only on a title the user is editing, and only when it differs from
// the one stored: a title only looked at, or one whose wallet holds, is neither written nor left
// with changes to save. A title being inserted only takes the values: it is saved when the user
// saves it.
void TF_Titulo_Pagar_Detalhe::GravaCarteira(const Currency& carteira, bool marcaAtualizacao) {
    TQuery& titulo = *MainTable;
    if (!Editando()) return;
    // Rows may promise more than is owed: a balance of 100 with 130 promised gives -30, which is
    // kept as 0.
    const Currency valor = carteira < Currency(0) ? Currency(0) : carteira;
    TField& atual = *titulo.FieldByName("VALOR_CARTEIRA");
    // A null wallet is not the same as zero, so it is written even when the new value is 0.
    if (!atual.IsNull() && atual.AsCurrency() == valor) return;
    atual.SetAsCurrency(valor);
    // Comes after the wallet is set and before any save, so the recalculated net value goes out
    // with it.
    Calcula_Valor_Liquido();
    if (titulo.State() != dsEdit) return;
    TF_Titulo_Pagar* lista = marcaAtualizacao ? Lista() : nullptr;
    // Optional because there may be no list, or the caller may not have asked for the flag. When
    // raised, it covers the save and the return to edit below, and is released when the method
    // ends, also by an exception.
    std::optional<TScopedFlag> atualizando;
    if (lista) atualizando.emplace(lista->v_atualiza_modalidade);
    GravaTitulo();
    // Puts the title back into edit after the save, so the user can carry on where they were.
    titulo.Edit();
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(TDataSet* d) {
    TQuery& titulo = *MainTable;
    const double sequencial = titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat();
    // The key is drawn at insert, not at save, so the row has its identity from the start; a
    // cancelled insert leaves a gap in the sequence.
    d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsFloat(sequencial);
    d->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("01");
    d->FieldByName("DESCRICAO_MODALIDADE")->SetAsString("Crédito Conta Corrente");
    // Zero rather than null, so these amounts and the flag start out filled.
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        d->FieldByName(c)->SetAsInteger(0);
    d->FieldByName("CODIGO_INDICE")->SetAsInteger(1);

    // The part of the updated value not yet promised to the other unsettled rows.
    AbreTotalModalidade();
    // Settled rows are taken off because the updated value is compared with what is still to be
    // paid.
    const Currency prometido = Q_Total_Modalidade->FieldByName("VALOR_TOTAL")->AsCurrency() -
                               Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA")->AsCurrency();
    // With an updated value of 1000, 600 in rows and 200 of that settled, 400 is promised and the
    // new row proposes 600. The row itself is not stored yet, so it does not count against its own
    // proposal.
    d->FieldByName("VALOR")->SetAsCurrency(titulo.FieldByName("VALOR_ATUALIZADO")->AsCurrency() - prometido);

    TQuery fornecedor(nullptr);
    fornecedor.SetDatabaseName("Data_Base");
    fornecedor.SQL.SetText("SELECT TIPO_CONTA FROM VORNA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    fornecedor.ParamByName("CODIGO_FORNECEDOR").SetValue(titulo.FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    fornecedor.Open();
    // Only a supplier marked "2" gives "2"; a supplier not found, or with another value or none,
    // gives "1". The value has one digit here, and the PIX checks widen it to two when a bank
    // needs that.
    const bool poupanca = !fornecedor.Eof() && fornecedor.FieldByName("TIPO_CONTA")->AsString() == "2";
    d->FieldByName("TIPO_CONTA")->SetAsString(poupanca ? "2" : "1");
}

// The order matters: an exception from any step stops the post, so the first rule broken is the
// one the user hears about. The editor form may be absent, hence the tests on it.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(TDataSet* d) {
    TDataSet& m = *d;
    TF_Titulo_Pagar_Detalhe_Modalidade* editor = modalidade_;
    ChecagensDoBanco(m);
    // Runs before the two amount checks, so they read the row as the editor leaves it.
    if (editor) editor->SetaValorCampoBoleto(true);
    TetoModalidade(m);
    ConfereValorBoleto(m);
    const int bancoFornecedor = static_cast<int>(Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsVariant()));
    const std::string modalidade = Texto(m, "MODALIDADE_PAGAMENTO");
    // This looks at the payee's bank, not the paying one, and overwrites the check digits the row
    // had.
    if (bancoFornecedor == 237 && modalidade == "31") DigitosContaBradesco(m);
    // The rules from here on depend on the paying bank, so a row without one goes no further.
    if (Texto(m, "CODIGO_BANCO_MODALIDADE").empty()) RecusaModalidade("É necessário informar o Banco! ", mtError);
    const int banco = static_cast<int>(Numero(m.FieldByName("CODIGO_BANCO_MODALIDADE")->AsVariant()));
    // For paying bank 399 the two lists are opposites: with a payee at 237, modality "01" is
    // refused and "03" passes; with a payee at 399 it is the other way round.
    if (banco == 399 && Entre(modalidade, {"01", "02", "05", "07", "34", "30"}) && bancoFornecedor != banco)
        RecusaModalidade("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco", mtWarning);
    if (banco == 399 && Entre(modalidade, {"03", "31"}) && bancoFornecedor == banco)
        RecusaModalidade("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes", mtWarning);
    if (banco == 409 && Entre(modalidade, {"02", "03", "04"}) && bancoFornecedor != 409)
        RecusaModalidade("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.", mtWarning);
    // For bank 33 only modalities 11, 30 and 31 keep a bar code; one left over from an earlier
    // choice of modality is erased.
    if (banco == 33 && !Entre(modalidade, {"11", "30", "31"})) m.FieldByName("CODIGO_BARRA_BOLETO")->Clear();
    // The layout is read from the editor form, so this step needs that form to exist.
    if (banco == 237 && editor && editor->leiaute_pagfor == "CNAB 240") PagamentoCodigoBarras(m, banco);
    if (banco == 756) {
        ValidaCnpjCpfFavorecido(m);
        PagamentoCodigoBarras(m, banco);
        // Outside modality 16 the tax reference and the INSS parameter are erased. The parameter's
        // code and description come from the join and are not stored, but they are cleared with
        // the id so the page does not show a parameter the row no longer has.
        if (modalidade != "16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
                m.FieldByName(c)->Clear();
    }
}

// The paying bank's own checks of the payee's document and of PIX rows.
void TF_Titulo_Pagar_Detalhe::ChecagensDoBanco(TDataSet& m) {
    const int banco = static_cast<int>(Numero(m.FieldByName("CODIGO_BANCO_MODALIDADE")->AsVariant()));
    // A blank or non-numeric modality becomes 0, which is in no exempt list and is not a PIX
    // modality.
    const int modalidade = StrToIntDef(Texto(m, "MODALIDADE_PAGAMENTO"), 0);
    for (const TChecagemBanco& c : kChecagensBanco) {
        if (c.banco != banco) continue;
        // Form A checks PIX before the payee's document and form B after it, which decides the
        // message shown when both are wrong.
        if (c.pix == TFormaPix::A) ChecaPix(m, modalidade, TFormaPix::A);
        // Bank 399 names service type 22, so a row with FINALIDADE_DOC 22 is exempt whatever its
        // modality. For bank 341, modality 16 is exempt, while 45 has its document checked and
        // then its PIX fields.
        const bool isenta = c.finalidadeIsenta ? Numero(m.FieldByName("FINALIDADE_DOC")->AsVariant()) == c.finalidadeIsenta
                                               : Entre(modalidade, c.isentas);
        if (!isenta) ValidaCnpjCpfFavorecido(m);
        if (c.pix == TFormaPix::B) ChecaPix(m, modalidade, TFormaPix::B);
    }
}

// Nothing unless the configuration asks for it or the payee is named; then the payee's CNPJ (a
// company) or CPF must be filled and check.
void TF_Titulo_Pagar_Detalhe::ValidaCnpjCpfFavorecido(TDataSet& m) {
    if (Trim(VarToStr(RetornaConfiguracao("validar_cnpj_cpf"))) != "1") return;
    const std::string numero = Texto(m, "CNPJ_CPF_FAVORECIDO");
    // Only a row with neither name nor number passes unchecked; a name without a number goes on
    // and is refused below.
    if (Texto(m, "RAZAO_SOCIAL_FAVORECIDO").empty() && numero.empty()) return;
    // Anything other than "J", a blank included, is checked as a CPF.
    const bool empresa = Texto(m, "TIPO_PESSOA_FAVORECIDO") == "J";
    bool valido;
    if (empresa) {
        CheckCGC1->SetCGC(numero);
        valido = CheckCGC1->Valid();
    } else {
        CheckCPF1->SetCPF(numero);
        valido = CheckCPF1->Valid();
    }
    // The empty number is tested on its own, so the refusal does not hang on what the checker
    // components answer for empty text.
    if (!valido || numero.empty())
        RecusaModalidade(empresa ? "CNPJ do Favorecido inválido !" : "CPF do Favorecido inválido !", mtError);
}

// Modality 45 (transfer to a PIX key) and 47 (a PIX QR code); bank 237 asks for the account type
// too and sets it to two digits only after the key checks.
void TF_Titulo_Pagar_Detalhe::ChecaPix(TDataSet& m, int modalidade, TFormaPix forma) {
    const bool a = forma == TFormaPix::A;
    if (modalidade == 45) {
        const std::string tipo = Texto(m, "TIPO_CHAVE");
        const std::string chave = Texto(m, "CHAVE_PIX");
        // Catches a type without a key, with its own message; when both are blank the list of
        // required fields below refuses the row.
        if (!tipo.empty() && chave.empty())
            RecusaModalidade("O tipo de chave está marcado, necessário informar a chave pix.", mtWarning);
        // Form B widens the account type before the key is examined and, unlike form A, does not
        // require it to be filled.
        if (!a) TipoContaDoisDigitos(m);
        if (tipo == "02" && chave.find('@') == std::string::npos)
            RecusaModalidade("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", mtError);
        // Only the length of the trimmed key is examined here: 11 for a CPF, 14 for a CNPJ.
        if (tipo == "03" && Length(chave) != 11 && Length(chave) != 14)
            RecusaModalidade("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.", mtError);
        if (a) TipoContaDoisDigitos(m);
        if (AlgumVazio(m, a ? std::initializer_list<const char*>{"TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC"}
                             : std::initializer_list<const char*>{"TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC"}))
            RecusaModalidade(std::string(a ? "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço"
                                           : "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço") +
                                 " são obrigatórios para a modalidade 45.\r\nFavor Verificar!",
                             mtWarning);
    } else if (modalidade == 47) {
        // There is no key to examine for a QR code, so both forms widen the account type at the
        // same point.
        TipoContaDoisDigitos(m);
        if (AlgumVazio(m, a ? std::initializer_list<const char*>{"PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC"}
                             : std::initializer_list<const char*>{"PIX_QRCODE", "FINALIDADE_DOC"}))
            RecusaModalidade(std::string(a ? "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço"
                                           : "Os Campos: Pix QR-CODE e Tipo de serviço") +
                                 " são obrigatórios para a modalidade 47.\r\nFavor Verificar!",
                             mtWarning);
    }
}

// What the title's unsettled rows promise with this one may not pass the title's net value.
void TF_Titulo_Pagar_Detalhe::TetoModalidade(TDataSet& m) {
    // Reads the stored sum again at each post, so the ceiling is not judged by figures left from
    // an earlier call.
    AbreTotalModalidade();
    Currency prometido = Q_Total_Modalidade->FieldByName("VALOR_TOTAL")->AsCurrency() -
                         Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA")->AsCurrency();
    TField* valor = m.FieldByName("VALOR");
    // A new row is missing from the stored sum, so its whole value is added; an edited one is
    // already in it, so only the difference is. With 800 promised and a row going from 300 to 500,
    // the result is 800 + 500 - 300 = 1000.
    if (m.State() == dsInsert) prometido += valor->AsCurrency();
    else prometido += valor->AsCurrency() - Currency::FromDouble(Numero(valor->OldValue()));
    // Compared in whole cents, and reaching the net value exactly is allowed: 1000.00 passes
    // against 1000.00 and 1000.01 does not.
    if (MainTable->FieldByName("VALOR_LIQUIDO")->AsCurrency().RoundedToCents() >= prometido.RoundedToCents()) return;
    MessageDlg("O valor a pagar não pode ser maior que o valor do título!", mtWarning, {mbOK});
    // The focus must move between the message and the Abort, so RecusaModalidade is not used here.
    // A missing editor or a control that cannot take focus changes nothing about the refusal.
    if (modalidade_ && modalidade_->DBEdit1->CanFocus()) modalidade_->DBEdit1->SetFocus();
    Abort();
}

// A boleto's amount, as its "0.00" text, must be the title's value, open value or updated value.
void TF_Titulo_Pagar_Detalhe::ConfereValorBoleto(TDataSet& m) {
    // Rows whose payee bank is 33 are not compared at all.
    if (Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsVariant()) == 33) return;
    auto texto = [](TField* f) { return FormatCurr("0.00", f->AsCurrency()); };
    const std::string documento = texto(m.FieldByName("VALOR_DOCUMENTO"));
    // A document value of zero means there is no boleto amount to compare.
    if (StrToFloat(documento) <= 0) return;
    // One match is enough: a boleto of 150.00 passes on a title of 140.00 whose updated value is
    // 150.00.
    for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO"})
        if (texto(MainTable->FieldByName(c)) == documento) return;
    MessageDlg("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!",
               mtWarning, {mbOK});
    if (modalidade_ && modalidade_->DBComboBox1->CanFocus()) modalidade_->DBComboBox1->SetFocus();
    Abort();
}

// A transfer to a Bradesco account takes the branch's and the account's check digits as the bank
// computes them, which a written separator would spoil.
void TF_Titulo_Pagar_Detalhe::DigitosContaBradesco(TDataSet& m) {
    const std::string conta = Texto(m, "CONTA_CORRENTE_FORNECEDOR");
    // Refused rather than stripped, because the message sends the user to correct the account
    // where it is registered.
    if (conta.find_first_of(".-") != std::string::npos)
        RecusaModalidade("Atenção! A Conta Corrente informada(" + conta +
                             ") possui caracteres especiais. Verifique o cadastro de Entidades!",
                         mtWarning);
    m.FieldByName("DIGITO_AGENCIA_FORNECEDOR")->SetAsString(CalculaDigito7Posicoes(Texto(m, "CODIGO_AGENCIA_FORNECEDOR")));
    m.FieldByName("DIGITO_CONTA_FORNECEDOR")->SetAsString(CalculaDigito7Posicoes(conta));
}

// A row paid by its bar code names the code's bank, and a bar-code payment its code and dates.
void TF_Titulo_Pagar_Detalhe::PagamentoCodigoBarras(TDataSet& m, int banco) {
    // Fills the bank only when it is null, and does so for every modality; the requirements below
    // hold for modality 11 alone.
    if (m.FieldByName("CODIGO_BANCO")->IsNull()) m.FieldByName("CODIGO_BANCO")->SetAsInteger(banco);
    if (Texto(m, "MODALIDADE_PAGAMENTO") != "11") return;
    if (Texto(m, "CODIGO_BARRA_BOLETO").empty())
        RecusaModalidade("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.", mtError);
    // An unfilled date is recognised by its numeric value of 0, as is the payment date below.
    if (Numero(m.FieldByName("DATA_VENCIMENTO_BOLETO")->AsVariant()) == 0)
        RecusaModalidade("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.", mtError);
    if (Numero(m.FieldByName("DATA_PAGAMENTO_BOLETO")->AsVariant()) == 0)
        RecusaModalidade("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.", mtError);
}

// Expects the main dataset to stand on the title concerned. Callers read the two sums straight
// after it, both to propose a new row's value and to check the ceiling.
void TF_Titulo_Pagar_Detalhe::AbreTotalModalidade() {
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetAsFloat(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    Q_Total_Modalidade->Open();
}



}  // namespace vorna
