/*
 * Shows the banks in a read-only grid and hands each insert, change and deletion to a detail form
 * that works on the same query. One column table produces both the select and the update
 * statements, so reading and writing stay in step. New rows get their defaults from the query's
 * insert event, and the post event corrects the first remittance number. The query, its update
 * object and the data source must exist before the detail form is built, and must outlive it.
 */
#include "finance/payables/U_Banco.h"

#include <memory>
#include <string>
#include <vector>

#include "finance/payables/CadastroBancoKit.h"
#include "finance/payables/U_Banco_Detalhe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"

namespace vorna {

// Does not own the form: the unique_ptr in AbreCadastroBancos does. It is null while no register
// is open, and also while the form's constructor runs.
TF_Banco* F_Banco = nullptr;

namespace {

// The columns of the list in their order; `gravada` marks those its statements write (the others
// belong to other screens and are carried through as they are stored).
struct TColunaBanco {
    const char* nome;
    bool gravada;
};

// An entry added here is selected at once but written only when marked true. The fields that
// Q_BancoAfterInsert fills have to be listed, since it looks them up by name, and marked true for
// their defaults to reach the table.
constexpr TColunaBanco kColunas[] = {
    {"CODIGO_BANCO", true}, {"NOME", true}, {"HOME_PAGE", true}, {"QUANTIDADE_LINHAS", true}, {"LARGURA", true},
    {"IMPRESSAO_OITAVOS", true}, {"DIGITO_IMPRESSORA_CHEQUE", true}, {"QUANTIDADE_CHEQUES", true},
    {"LINHA_VALOR", true}, {"COLUNA_VALOR", true}, {"COLUNA_VALOR_CHEQUE2", true}, {"COLUNA_VALOR_CHEQUE3", true},
    {"LINHA_EXTENSO1", true}, {"COLUNA_EXTENSO1", true}, {"COLUNA_EXTENSO1_CHEQUE2", true},
    {"COLUNA_EXTENSO1_CHEQUE3", true}, {"LINHA_EXTENSO2", true}, {"COLUNA_EXTENSO2", true},
    {"COLUNA_EXTENSO2_CHEQUE2", true}, {"COLUNA_EXTENSO2_CHEQUE3", true}, {"LINHA_NOMINAL", true},
    {"COLUNA_NOMINAL", true}, {"COLUNA_NOMINAL_CHEQUE2", true}, {"COLUNA_NOMINAL_CHEQUE3", true},
    {"LINHA_DATA", true}, {"COLUNA_DATA", true}, {"COLUNA_DATA_CHEQUE2", true}, {"COLUNA_DATA_CHEQUE3", true},
    {"LINHA_ANO", true}, {"COLUNA_ANO", true}, {"COLUNA_ANO_CHEQUE2", true}, {"COLUNA_ANO_CHEQUE3", true},
    {"ANO_QUANTIDADE_CASAS", true}, {"LINHA_VENCIMENTO", true}, {"COLUNA_VENCIMENTO", true},
    {"DESCRICAO_VENCIMENTO", true}, {"SEQUENCIAL_CONTA_CORRENTE", false}, {"TAXA", true}, {"ENDERECO", true},
    {"CIDADE", true}, {"CEP", true}, {"SEQUENCIAL_CONTA_GARANTIDA", true}, {"INCIDE_FLUXO", true},
    {"SEQUENCIAL_CONTA_COBRANCA", true}, {"PROCEDURE_IMPRIME_BOLETO", false}, {"CODIGO_EMPRESA_BANCO", false},
    {"DIGITO_EMPRESA_BANCO", false}, {"POS_ID_TITULO_CODIGO_BARRA", false}, {"TAM_ID_TITULO_CODIGO_BARRA", false},
    {"OBSERVACAO_BOLETO", false}, {"BANCO_CORRESPONDENTE", true}, {"REMESSA_PAGAMENTO_ELETRONICO", true},
    {"RETORNO_PAGAMENTO_ELETRONICO", true}, {"NUMERO_BOLETO", false}, {"TIPO_NUMERACAO_BOLETO", true},
    {"NUMERO_DOCUMENTO_BOLETO", true}, {"REMESSA_COBRANCA_ELETRONICA", false}, {"RETORNO_COBRANCA_ELETRONICA", false},
    {"PREFIXO_REMESSA", false}, {"EXTENSAO_REMESSA", false}, {"PREFIXO_RETORNO", false}, {"EXTENSAO_RETORNO", false},
    {"LOCAL_PAGAMENTO", false}, {"PREFIXO_BOLETO", false}, {"LEIAUTE_PAGFOR", true}, {"VERSAO_LEIAUTE_ARQUIVO", false},
    {"VERSAO_LEIAUTE_LOTE", false}, {"DENSIDADE_GRAVACAO", false}, {"CODIGO_ISPB", true},
    {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", true}, {"DENSIDADE_GRAVACAO_PAGFOR", true},
    {"NUMERO_INICIAL_REMESSA_PAGFOR", true},
};

// Compared by value with the entry in kColunas, so the two spellings must stay the same.
constexpr const char* kNumeroInicial = "NUMERO_INICIAL_REMESSA_PAGFOR";

// The cheque parts whose line and three columns a new bank starts at 0.
constexpr const char* kPartesCheque[] = {"VALOR", "EXTENSO1", "EXTENSO2", "NOMINAL", "DATA", "ANO"};

// Both joined tables have a NOME, so the bank's columns carry the B. prefix and the account's name
// gets an alias. The left join keeps banks that have no current account.
std::string SqlLista() {
    std::string colunas;
    for (const TColunaBanco& c : kColunas) colunas += std::string(colunas.empty() ? "" : ",\r\n       ") + "B." + c.nome;
    return "SELECT * FROM (\r\n"
           "SELECT /*PRG# 3466*/ " + colunas + ",\r\n"
           "       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE\r\n"
           "  FROM VORNA_FIN.BANCO B\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\r\n"
           " ORDER BY B.CODIGO_BANCO\r\n"
           ")";
}

// The written columns; the first remittance number is never stored empty.
std::vector<TColunaGravada> ColunasGravadas() {
    // An empty expression becomes the plain parameter in PreparaAtualizacao. The remittance number
    // gets NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1) instead, which covers the null that
    // Q_BancoBeforePost lets through.
    std::vector<TColunaGravada> out;
    for (const TColunaBanco& c : kColunas)
        if (c.gravada)
            out.push_back({c.nome, std::string(c.nome) == kNumeroInicial ? std::string("NVL(:") + c.nome + ", 1)" : ""});
    return out;
}

}  // namespace

TF_Banco::TF_Banco(TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_Banco");
    SetCaption("Cadastro de Bancos");
    Q_Banco = CreateComponent<TQuery>(this, "Q_Banco");
    Q_Banco->SetDatabaseName("Data_Base");
    Q_Banco->SQL.SetText(SqlLista());
    Upd_Banco = CreateComponent<TUpdateSQL>(this, "Upd_Banco");
    PreparaAtualizacao(*Upd_Banco, "", "VORNA_FIN.BANCO", "CODIGO_BANCO", ColunasGravadas());
    // With cached updates a posted row stays in memory until the updates are applied, and it is
    // then written by the statements in Upd_Banco.
    Q_Banco->SetCachedUpdates(true);
    Q_Banco->SetUpdateObject(Upd_Banco);
    Q_Banco->AfterInsert = [this](TDataSet* d) { Q_BancoAfterInsert(d); };
    Q_Banco->BeforePost = [this](TDataSet* d) { Q_BancoBeforePost(d); };
    DS_Banco = CreateComponent<TDataSource>(this, "DS_Banco");
    DS_Banco->SetDataSet(Q_Banco);

    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetReadOnly(true);
    // Takes editing out of the grid's options and adds whole-row selection, leaving the other
    // options as they were.
    DBGrid1->DBOptions = (DBGrid1->DBOptions & ~dgEditing) | dgRowSelect;
    DBGrid1->SetDataSource(DS_Banco);
    // Wide enough to read a bank's name, its web address and the name of its remittance routine.
    Width = 760;
    DBGrid1->AddColumn("CODIGO_BANCO", "Código");
    DBGrid1->AddColumn("NOME", "Nome").Width = 160;
    DBGrid1->AddColumn("HOME_PAGE", "Página Web").Width = 160;
    DBGrid1->AddColumn("REMESSA_PAGAMENTO_ELETRONICO", "Gera Remessa").Width = 260;
    DBGrid1->AddColumn("LEIAUTE_PAGFOR", "Leiaute").Width = 70;
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };

    // These two handlers are not declared as overrides, so they are connected by hand; those of
    // B_Altera and B_Exclui override the base form's methods.
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    B_Print->OnClick = [this](TObject* s) { B_PrintClick(s); };
    B_Print->SetEnabled(true);
    Imprime1->Enabled = true;
    // Must come last: the detail form created there reads DS_Banco from this object while it
    // constructs itself.
    FormCreate(this);
}

TF_Banco::~TF_Banco() { FormDestroy(this); }

void TF_Banco::FormCreate(TObject*) {
    MainTable = Q_Banco;
    F_Banco_Detalhe = new TF_Banco_Detalhe(*this);
}

void TF_Banco::FormDestroy(TObject* sender) {
    TF_EntryGrid2::FormDestroy(sender);
    // Deleted by hand here, before the base destructor runs, because the detail's controls and
    // sub-dialogs are bound to this form's data source.
    delete F_Banco_Detalhe;
    F_Banco_Detalhe = nullptr;
}

void TF_Banco::B_NovoClick(TObject*) { F_Banco_Detalhe->NovoRegistro(*Q_Banco); }

void TF_Banco::B_AlteraClick(TObject* sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    F_Banco_Detalhe->AlteraRegistro(*Q_Banco);
}

void TF_Banco::B_ExcluiClick(TObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    F_Banco_Detalhe->ExcluiRegistro(*Q_Banco);
}

void TF_Banco::B_PrintClick(TObject* sender) {
    // The grid has to be set before the base handler runs, so that the handler finds this list's
    // grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(sender);
}

// Goes through the button, so a double click follows the same path as B_AlteraClick.
void TF_Banco::DBGrid1DblClick(TObject* sender) { B_Altera->Click(); }

void TF_Banco::DBGrid1TitleClick(TColumn* column) { OnCliqueTitulo(column); }

// Fills a new bank with its starting values as soon as the row is inserted, before the user types.
void TF_Banco::Q_BancoAfterInsert(TDataSet* dataSet) {
    auto zero = [dataSet](const std::string& campo) { dataSet->FieldByName(campo)->SetAsInteger(0); };
    zero("BANCO_CORRESPONDENTE");
    dataSet->FieldByName("TIPO_NUMERACAO_BOLETO")->SetAsString("B");
    dataSet->FieldByName("NUMERO_DOCUMENTO_BOLETO")->SetAsString("T");
    // Each part gives four fields: "VALOR" sets LINHA_VALOR, COLUNA_VALOR, COLUNA_VALOR_CHEQUE2
    // and COLUNA_VALOR_CHEQUE3, so six parts set 24 zeros. The VENCIMENTO part is not in the list,
    // and its line and column start empty.
    for (const char* parte : kPartesCheque) {
        zero(std::string("LINHA_") + parte);
        zero(std::string("COLUNA_") + parte);
        zero(std::string("COLUNA_") + parte + "_CHEQUE2");
        zero(std::string("COLUNA_") + parte + "_CHEQUE3");
    }
    for (const char* campo : {"IMPRESSAO_OITAVOS", "QUANTIDADE_CHEQUES", "LARGURA", "QUANTIDADE_LINHAS"}) zero(campo);
    dataSet->FieldByName("ANO_QUANTIDADE_CASAS")->SetAsInteger(4);
    dataSet->FieldByName("DESCRICAO_VENCIMENTO")->SetAsString("BOM PARA ");
    // Has to match an item of the detail form's layout list, which offers a fixed choice.
    dataSet->FieldByName("LEIAUTE_PAGFOR")->SetAsString("CNAB 240");
    dataSet->FieldByName(kNumeroInicial)->SetAsInteger(1);
}

void TF_Banco::Q_BancoBeforePost(TDataSet* dataSet) {
    TField* numero = dataSet->FieldByName(kNumeroInicial);
    // A stored 0 or -3 becomes 1 and a 7 stays. A null is left alone here, because the insert and
    // update statements turn it into 1.
    if (!numero->IsNull() && numero->AsFloat() < 1) numero->SetAsInteger(1);
}

void AbreCadastroBancos() {
    std::unique_ptr<TF_Banco> lista(F_Banco = new TF_Banco(&Application));
    // Declared after the owner, so it is destroyed first: F_Banco is cleared before the form is
    // deleted, also when ShowModal raises.
    struct Limpa {
        ~Limpa() { F_Banco = nullptr; }
    } limpa;
    lista->ShowModal();
}

}  // namespace vorna
