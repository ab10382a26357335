// The detail's code look-ups and field exits: each code edit's pick list (F3 or its button) writes
// the chosen key and runs the edit's exit, which tests the code and fills the names beside it;
// the title number loses its accents; the favoured party brings the payee's bank account.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"

namespace vorna {

namespace {

using D = TF_Titulo_Pagar_Detalhe;
using receber_detalhe::Numero;

// How a look-up's choice reaches the title.
enum class TGrava { Numero, Valor, Texto, TextoDoEdit };
// Which search form shows the pick list: the shared one (with or without a word search) or the
// 5-series one.
enum class TBusca { Global, GlobalPalavra, Global5 };

// One row ties a button to its edit, the title field it fills and the query behind its list. The
// controls are held as pointers to members, so this constant table belongs to no dialog in
// particular; `d.*p.botao` picks the control of the dialog at hand.
struct TPesquisaCampo {
    TSpeedButton* D::*botao;
    TDBEdit* D::*edit;
    const char* campo;
    TBusca busca;
    int coluna;        // the result column
    int campoPadrao;   // 5-series: the default search column and operator
    int operador;
    // Numero converts the choice to a number first, Valor hands the variant over as the search
    // returned it, and Texto stores its text. TextoDoEdit writes to the edit and leaves the field
    // named in `campo` alone.
    TGrava grava;
    bool saida;          // the edit's exit runs after the choice
    bool soHabilitado;   // F3 only while the button is enabled
    // Called when the look-up opens and not when the table is built, so a query that depends on
    // the title sees the supplier or company it has at that moment.
    std::string (*sql)(D&);
};

// The field goes through a number before it joins the SQL text, so what is concatenated is a
// number's text and needs no quotes. For company 3, SqlMatriculas ends its condition with
// "C.CODIGO_EMPRESA = 3".
std::string Codigo(D& d, const char* campo) {
    return FloatToStr(Numero(d.MainTable->FieldByName(campo)->AsVariant()));
}

// Serves both the company and the local look-up. It reads the same EMPRESAS_PERMITIDAS that
// VerificaEmpresaPermitida tests afterwards, so a company offered here is one the exit accepts.
std::string SqlEmpresas(D&) {
    return "SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\r\n"
           "  FROM VORNA_FIS.EMPRESA E\r\n"
           " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VORNA.EMPRESAS_PERMITIDAS P)";
}
// The EXISTS on the current database user is repeated in DBEdit15Exit, because a typed code does
// not pass through this list. A change to the permission rule has to go into both statements.
std::string SqlEspecies(D&) {
    return "SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\"\r\n"
           "  FROM VORNA_FIN.ESPECIE_TITULO E\r\n"
           " WHERE EXISTS (SELECT 1 FROM VORNA_FIN.ESPECIE_TITULO_USUARIO U\r\n"
           "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(USER)))\r\n"
           " ORDER BY E.DESCRICAO";
}
// The inner join to V_ENTIDADE selects no column; it leaves out suppliers whose entity has no row
// there. The code is the second column, which the table's row asks for as the result.
std::string SqlFornecedores(D&) {
    return "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\",\r\n"
           "       F.NOME_FANTASIA \"Nome Fantasia\"\r\n"
           "  FROM VORNA_MAT.FORNECEDOR F\r\n"
           "  JOIN VORNA_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = F.ID_ENTIDADE\r\n"
           " WHERE F.SITUACAO = 'A'";
}
std::string SqlIndices(D&) {
    return "SELECT /*PRG #4044*/ I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\" FROM VORNA_FIN.INDICE I";
}
// The one query here with a :WordSearch parameter, which is why its row in the table uses
// GlobalPalavra. The two belong together: a row without the word search needs a query without the
// parameter.
std::string SqlBancos(D&) {
    return "SELECT /*PRG #4044*/ B.NOME \"Banco\", B.CODIGO_BANCO \"Código\" FROM VORNA_FIN.BANCO B\r\n"
           " WHERE B.NOME LIKE :WordSearch";
}
// The contracts of the kinds a payable title takes, of no supplier or of the title's.
std::string SqlContratos(D& d) {
    // The kinds 'FO', 'DP' and 'CG' and the supplier condition are the ones DBEdit18Exit counts
    // with, so both have to change together. The left joins keep contracts that have no supplier;
    // for those the name shown is that of the supplier set on the contract type.
    return "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\",\r\n"
           "       NVL(F.RAZAO_SOCIAL, FT.RAZAO_SOCIAL) \"Fornecedor\", C.DATA_EMISSAO \"Emissão\",\r\n"
           "       C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\r\n"
           "  FROM VORNA_FIN.CONTRATO C\r\n"
           "  JOIN VORNA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\r\n"
           "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_MAT.FORNECEDOR FT ON FT.CODIGO_FORNECEDOR = TC.CODIGO_FORNECEDOR_TIT\r\n"
           " WHERE TC.TIPO IN ('FO', 'DP', 'CG')\r\n"
           "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = " + Codigo(d, "CODIGO_FORNECEDOR") + ")\r\n"
           " ORDER BY C.ID_CONTRATO";
}
// Lists the enrolments of courses that belong to the title's company. The enrolment number is the
// first column because it is the one stored, as text, in DOCUMENTO.
std::string SqlMatriculas(D& d) {
    return "SELECT /*PRG #4044*/ M.NUMERO_MATRICULA \"Matricula\", M.ANO \"Ano\", P.CODIGO_PESSOA \"Código\",\r\n"
           "       P.NOME \"Aluno\", M.SITUACAO \"Situação\"\r\n"
           "  FROM VORNA_ACAD.MATRICULA M\r\n"
           "  JOIN VORNA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA\r\n"
           "  JOIN VORNA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\r\n"
           "  JOIN VORNA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\r\n"
           " WHERE C.CODIGO_EMPRESA = " + Codigo(d, "CODIGO_EMPRESA") + "\r\n"
           " ORDER BY P.NOME, M.ANO";
}
// The suppliers registered as payees of the title supplier's entity, with the account of each.
std::string SqlFavorecidos(D& d) {
    // FORNECEDOR is joined twice: F is the payee, whose code is returned, and F2 is the title's
    // supplier, whose entity owns the account row. A payee with two accounts under that supplier
    // shows as two lines with the same code.
    return "SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\r\n"
           "       CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\",\r\n"
           "       F.CGC \"CNPJ\"\r\n"
           "  FROM VORNA_FIN.CONTA_CORRENTE_ENTIDADE CCE\r\n"
           "  JOIN VORNA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\r\n"
           "  JOIN VORNA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\r\n"
           " WHERE F2.CODIGO_FORNECEDOR = " + Codigo(d, "CODIGO_FORNECEDOR");
}
// The order's number is the second column and goes into the edit as text; edtOrdemExpExit then
// reads it from there to show the description.
std::string SqlOrdensVenda(D&) {
    return "SELECT /*PRG #7801*/ O.DESCRICAO \"Descrição\", O.ID_ORDEM_VENDA \"Nº Orden de Venda\",\r\n"
           "       O.NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", O.NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\r\n"
           "  FROM VORNA_VEN.ORDEM_VENDA O";
}

// Column numbers count from 1 in the order of each SELECT, so moving a column in a query means
// changing its row. For the supplier, result column 2 is CODIGO_FORNECEDOR and default search
// column 1 is the name. The contract row is the one that does not run its exit after the choice;
// its list already applies the conditions DBEdit18Exit tests. The last three rows ignore F3 while
// their button is disabled.
const TPesquisaCampo kPesquisas[] = {
    {&D::b_Empresa, &D::DBEdit20, "CODIGO_EMPRESA", TBusca::Global5, 1, 2, 1, TGrava::Numero, true, false, SqlEmpresas},
    {&D::B_Local, &D::DBEdit13, "CODIGO_EMPRESA_LOCAL", TBusca::Global5, 1, 2, 1, TGrava::Numero, true, false, SqlEmpresas},
    {&D::B_Especie, &D::DBEdit15, "CODIGO_ESPECIE", TBusca::Global, 2, 0, 0, TGrava::Valor, true, false, SqlEspecies},
    {&D::b_Fornecedor, &D::DBEdit2, "CODIGO_FORNECEDOR", TBusca::Global5, 2, 1, 1, TGrava::Valor, true, false, SqlFornecedores},
    {&D::b_indice, &D::DBEdit4, "CODIGO_INDICE", TBusca::Global, 2, 0, 0, TGrava::Valor, true, false, SqlIndices},
    {&D::b_Banco, &D::DBEdit10, "CODIGO_BANCO", TBusca::GlobalPalavra, 2, 0, 0, TGrava::Valor, true, false, SqlBancos},
    {&D::B_Contrato, &D::DBEdit18, "ID_CONTRATO", TBusca::Global5, 2, 1, 1, TGrava::Valor, false, false, SqlContratos},
    {&D::b_Matricula, &D::dbdtDocumento, "DOCUMENTO", TBusca::Global5, 1, 1, 1, TGrava::Texto, true, true, SqlMatriculas},
    {&D::btnFavorecido, &D::edtFavorecido, "CODIGO_FAVORECIDO", TBusca::Global5, 1, 2, 3, TGrava::Valor, true, true,
     SqlFavorecidos},
    {&D::btnOrdemVenda, &D::edtOrdemExp, "ID_ORDEM_VENDA", TBusca::Global5, 2, 1, 1, TGrava::TextoDoEdit, true, true,
     SqlOrdensVenda},
};

// Finds the row by comparing the button's address in this dialog. The pointer returned is into the
// constant table, so nobody frees it.
const TPesquisaCampo* PesquisaDoBotao(D& d, TSpeedButton* botao) {
    for (const TPesquisaCampo& p : kPesquisas)
        if (d.*p.botao == botao) return &p;
    // A button outside the table gives null, and both callers then do nothing.
    return nullptr;
}

// Returns the value of the result column, or a null or empty variant that Pesquisa takes as no
// choice made.
Variant Escolhe(D& d, const TPesquisaCampo& p) {
    const std::string sql = p.sql(d);
    if (p.busca == TBusca::Global5) return PesquisaGlobal5().Open(sql, p.coluna, p.campoPadrao, p.operador, pgWordSearch, "");
    TQuery& q = *PesquisaGlobal().Query;
    // The shared form keeps its query between look-ups, so the query is closed before its text is
    // replaced. ResultField and WordSearch are set on each call for the same reason: otherwise the
    // settings of the previous look-up would stay in force.
    q.Close();
    q.SQL.SetText(sql);
    PesquisaGlobal().ResultField = p.coluna;
    PesquisaGlobal().WordSearch = p.busca == TBusca::GlobalPalavra;
    return PesquisaGlobal().Open();
}

// Turns a look-up that found nothing into empty text, so callers can assign or compare the result
// without testing the variant first.
std::string Texto(const Variant& v) { return v.IsNull() || v.IsEmpty() ? "" : v.AsString(); }

// The characters a title number may not carry and what each becomes.
struct TTroca {
    // A list of characters in UTF-8, not a word to match: each character in it, taken alone,
    // becomes `para`.
    const char* de;
    char para;
};
constexpr TTroca kTrocas[] = {
    {"$@^`~ª´º", '.'},  {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
    {"àáâãä", 'a'},     {"èéêë", 'e'},  {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'},
};

}  // namespace

// Works on decoded characters because an accented letter takes more than one byte in UTF-8, and a
// replacement byte by byte would break it. Each character yields exactly one, so "São 12º" becomes
// "Sao 12." with the same seven characters. One that is in none of the lists, such as ç or a
// hyphen, passes through unchanged.
std::string NumeroTituloSemAcentos(const std::string& texto) {
    std::u32string out;
    for (char32_t c : Utf8Decode(texto)) {
        char32_t troca = c;
        // The search uses the original character and not the replaced one, so a replacement is not
        // itself replaced by a later list.
        for (const TTroca& t : kTrocas)
            if (Utf8Decode(t.de).find(c) != std::u32string::npos) troca = static_cast<char32_t>(t.para);
        out += troca;
    }
    return Utf8Encode(out);
}

// Needs the buttons and edits to exist already, and takes over whatever click and key handlers
// they had. The handlers keep the button and find its row again through PesquisaDoBotao.
void TF_Titulo_Pagar_Detalhe::LigaPesquisas() {
    for (const TPesquisaCampo& p : kPesquisas) {
        TSpeedButton* botao = this->*p.botao;
        TDBEdit* edit = this->*p.edit;
        // The button's pointer is captured by value; a reference to this local would dangle as
        // soon as the loop moved on.
        botao->OnClick = [this, botao](TObject*) { Pesquisa(botao); };
        edit->OnKeyDown = [this, edit, botao](TObject*, unsigned short& key, TShiftState) { CampoKeyDown(edit, botao, key); };
    }
}

void TF_Titulo_Pagar_Detalhe::CampoKeyDown(TDBEdit*, TSpeedButton* botao, unsigned short& key) {
    if (key != VK_F3) return;
    const TPesquisaCampo* p = PesquisaDoBotao(*this, botao);
    // Returns before the key is cleared, so an F3 that opens no list is left for whoever handles
    // it next.
    if (!p || (p->soHabilitado && !botao->Enabled())) return;
    // A zeroed key counts as handled, which keeps the same F3 from starting something else.
    key = 0;
    // Goes through the button's own click, so the key and the mouse follow the same path into
    // Pesquisa.
    botao->Click();
}

// The whole look-up: focus, list, write, exit. Until the user has chosen something the title is
// not touched, and cancelling the list does not put it in edit mode.
void TF_Titulo_Pagar_Detalhe::Pesquisa(TSpeedButton* botao) {
    const TPesquisaCampo* p = PesquisaDoBotao(*this, botao);
    if (!p || !MainTable) return;
    TDBEdit* edit = this->*p->edit;
    if (edit->CanFocus()) edit->SetFocus();
    // SqlFavorecidos filters by the title's supplier, so without one there is no payee to offer.
    // Abort then ends the click silently, as the message has already been shown.
    if (botao == btnFavorecido && MainTable->FieldByName("CODIGO_FORNECEDOR")->IsNull()) {
        MessageDlg("Informe o Fornecedor!", mtError, {mbOK});
        Abort();
    }
    const Variant escolha = Escolhe(*this, *p);
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    TDataSet& t = *MainTable;
    // A title being browsed enters edit mode here, since a field cannot be written before that;
    // one being inserted or edited stays as it is.
    if (!Editando()) t.Edit();
    switch (p->grava) {
        case TGrava::Numero: t.FieldByName(p->campo)->SetAsFloat(Numero(escolha)); break;
        case TGrava::Valor: t.FieldByName(p->campo)->SetAsVariant(escolha); break;
        case TGrava::Texto: t.FieldByName(p->campo)->SetAsString(Texto(escolha)); break;
        case TGrava::TextoDoEdit: edit->SetText(Texto(escolha)); break;
    }
    // A value written by the program does not make the control lose focus, so the exit is called
    // by hand. It comes after the write because the exits read the code back from the field or the
    // edit, not from the choice.
    if (p->saida && edit->OnExit) edit->OnExit(edit);
}

// ---------------------------------------------------------------- exits

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const Variant& codigo, TControl* sender) {
    // Looks the code up in the list of permitted companies; getting nothing back means the user
    // may not use it.
    const Variant permitida =
        RetornaValorCampo("VORNA.EMPRESAS_PERMITIDAS", "CODIGO_EMPRESA", "CODIGO_EMPRESA", "", Variant(Numero(codigo)));
    if (!permitida.IsNull() && !permitida.IsEmpty()) return;
    // The focus moves before the throw, as nothing after it would run. `sender` may be null, in
    // which case the refusal is the message alone.
    if (sender && sender->CanFocus()) sender->SetFocus();
    throw Exception("Empresa não permitida!");
}

namespace {

// Gives empty text when the company has no row, and that is what PoeNomeEmpresa then compares and
// writes.
std::string NomeEmpresa(const Variant& codigo) {
    return Texto(RetornaValorCampo("VORNA_FIS.EMPRESA", "Razao_social", "CODIGO_EMPRESA", "", Variant(Numero(codigo))));
}

// The name of the company the title's `codigo` names into `nome`, only when it differs: leaving
// the edit of a title the user did not change leaves nothing to save.
void PoeNomeEmpresa(TDataSet& t, const char* codigo, const char* nome) {
    TField& campo = *t.FieldByName(nome);
    const std::string razao = NomeEmpresa(t.FieldByName(codigo)->AsVariant());
    if (campo.IsNull() || campo.AsString() != razao) campo.SetAsString(razao);
}

// Spaces alone count as empty. The exits that use this return at once for an empty edit and leave
// the names beside it as they were.
bool Vazio(const TDBEdit* edit) { return Trim(edit->Text()).empty(); }

// A refusal that sends the focus back to the edit it names.
[[noreturn]] void Recusa(TDBEdit* edit) {
    // Focus first, because Abort raises a silent exception that also ends the calling exit.
    // Callers show their own message before coming here.
    if (edit->CanFocus()) edit->SetFocus();
    Abort();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(TObject*) {
    if (Vazio(DBEdit20) || !Editando()) return;
    TDataSet& t = *MainTable;
    // Throws for a company that is not permitted, so neither the suggestion nor the name below is
    // reached with a refused code.
    VerificaEmpresaPermitida(t.FieldByName("CODIGO_EMPRESA")->AsVariant(), DBEdit20);
    SugereLocalCobranca();
    PoeNomeEmpresa(t, "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA");
}

// The same test and name as for the title's company, on the local's own fields and without the
// suggestion of a collection place.
void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(TObject*) {
    if (Vazio(DBEdit13) || !Editando()) return;
    TDataSet& t = *MainTable;
    VerificaEmpresaPermitida(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant(), DBEdit13);
    PoeNomeEmpresa(t, "CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_LOCAL");
}

// Tests a typed code against the permissions that SqlEspecies lists by. A kind that does not
// exist, one the user may not use and one without a description all give empty text and are
// refused alike.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(TObject*) {
    if (Vazio(DBEdit15) || !Editando()) return;
    TDataSet& t = *MainTable;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT /*PRG #4044*/ E.DESCRICAO FROM VORNA_FIN.ESPECIE_TITULO E\r\n"
                  " WHERE E.CODIGO_ESPECIE = :CODIGO_ESPECIE\r\n"
                  "   AND EXISTS (SELECT 1 FROM VORNA_FIN.ESPECIE_TITULO_USUARIO U\r\n"
                  "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(USER)))");
    q.ParamByName("CODIGO_ESPECIE").SetAsString(t.FieldByName("CODIGO_ESPECIE")->AsString());
    q.Open();
    const std::string descricao = q.IsEmpty() ? "" : Texto(q.Fields().Fields(0)->AsVariant());
    if (descricao.empty()) {
        MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", mtInformation, {mbOK});
        // The edit and both fields are emptied before Abort. On the next exit Vazio finds the edit
        // empty and returns, so the user can leave it without getting the message again.
        DBEdit15->SetText("");
        t.FieldByName("CODIGO_ESPECIE")->Clear();
        t.FieldByName("DESCRICAO_ESPECIE_TITULO")->Clear();
        Abort();
    }
    t.FieldByName("DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao);
}

// Unlike the other exits, this one does not ask for edit mode beforehand: it starts the edit
// itself, but only when the cleaned text differs from the stored number. Passing through the field
// of an unchanged title therefore leaves nothing to save. "Nº 7" is stored as "N. 7".
void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(TObject*) {
    if (!MainTable || !MainTable->Active()) return;
    TField* numeroTitulo = MainTable->FieldByName("NUMERO_TITULO");
    const std::string texto = NumeroTituloSemAcentos(DBEdit1->Text());
    if (texto == numeroTitulo->AsString()) return;
    if (!Editando()) MainTable->Edit();
    numeroTitulo->SetAsString(texto);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(TObject*) {
    if (Vazio(DBEdit2) || !Editando()) return;
    TDataSet& t = *MainTable;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // SITUACAO stands for two things here. In the WHERE it is the table's column, since a column
    // alias is not visible there; in the result it is what the SITUACAO_FORNECEDOR function
    // returns. That is why a row with 'A' in the table can still come back as "B" further down.
    q.SQL.SetText("SELECT /*PRG #4044*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, VORNA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO,\r\n"
                  "       TIPO_PESSOA, ID_ENTIDADE\r\n"
                  "  FROM VORNA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND SITUACAO = 'A'");
    q.ParamByName("CODIGO_FORNECEDOR").SetAsVariant(t.FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    q.Open();
    // A code with no active supplier clears the name and ends quietly, with no message and no
    // return of the focus.
    if (q.IsEmpty()) {
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsVariant(q.FieldByName("RAZAO_SOCIAL")->AsVariant());
    t.FieldByName("CGC_FORNECEDOR")->SetAsVariant(q.FieldByName("CGC")->AsVariant());
    t.FieldByName("TIPO_PESSOA_FORNECEDOR")->SetAsVariant(q.FieldByName("TIPO_PESSOA")->AsVariant());
    const TField* entidade = q.FieldByName("ID_ENTIDADE");
    // The supplier's data are already in the title when this test and the next one refuse. A
    // supplier without an entity skips this test.
    if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0) {
        MessageDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", mtError, {mbOK});
        Abort();
    }
    if (q.FieldByName("SITUACAO")->AsString() == "B") {
        Application.MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado", "Fornecedor bloqueado",
                               MB_OK | MB_ICONWARNING);
        Recusa(DBEdit2);
    }
}

// Fills in the bank's name and refuses nothing: a code that is not found leaves an empty name.
void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(TObject*) {
    if (Vazio(DBEdit10) || !Editando()) return;
    TDataSet& t = *MainTable;
    t.FieldByName("NOME_BANCO")->SetAsString(
        Texto(RetornaValorCampo("VORNA_FIN.BANCO", "Nome", "CODIGO_BANCO", "", t.FieldByName("CODIGO_BANCO")->AsVariant())));
}

// A contract title's contract: of a payable kind, and of no supplier or the title's.
void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(TObject*) {
    // The contract is tested for origin "T" alone, taken from the radio group as it stands on
    // screen.
    if (Vazio(DBEdit18) || !Editando() || RG_Origem->Value() != "T") return;
    TDataSet& t = *MainTable;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT /*PRG #4044*/ COUNT(*) FROM VORNA_FIN.CONTRATO C\r\n"
                  "  JOIN VORNA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\r\n"
                  " WHERE C.ID_CONTRATO = :ID_CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')\r\n"
                  "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)");
    q.ParamByName("ID_CONTRATO").SetAsVariant(t.FieldByName("ID_CONTRATO")->AsVariant());
    q.ParamByName("CODIGO_FORNECEDOR").SetAsVariant(t.FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    q.Open();
    // COUNT(*) gives one row even when nothing matches, so the field can be read without testing
    // for an empty result. If the title has no supplier, the comparison with null is not true and
    // just the contracts without a supplier count.
    if (q.Fields().Fields(0)->AsInteger() > 0) return;
    MessageDlg("Este contrato não pertence a este fornecedor !", mtWarning, {mbOK});
    Recusa(DBEdit18);
}

// An empty due date takes the original one as it is typed.
void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(TObject*) {
    if (Trim(DBDateEdit2->Text()).empty() || !Editando()) return;
    TDataSet& t = *MainTable;
    // CanFocus keeps the copy away from a due date that is disabled or hidden, and the null test
    // keeps it from replacing a date already entered.
    if (!DBDateEdit3->CanFocus() || !t.FieldByName("DATA_VENCIMENTO")->IsNull()) return;
    DBDateEdit3->SetText(DBDateEdit2->Text());
    // This is the text of a date mask with no digits. The test at the top lets it through, because
    // the slashes remain after trimming.
    if (DBDateEdit3->Text() != "  /  /    ")
        t.FieldByName("DATA_VENCIMENTO")->SetAsVariant(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsVariant());
}

// Touches the label and no field of the title, so it does not ask for edit mode. An empty number
// clears the label without a query.
void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit(TObject*) {
    const std::string id = Trim(edtOrdemExp->Text());
    lblOrdemVenda->SetCaption(
        id.empty() ? "" : Texto(RetornaValorCampo("VORNA_VEN.ORDEM_VENDA", "Descricao", "ID_ORDEM_VENDA", "", Variant(id))));
}

// Any type other than "J", the empty one included, is treated as a natural person: label CPF and
// type "F". The mask comes from the row Q_Aux returns for that type.
void TF_Titulo_Pagar_Detalhe::MascaraFavorecido(const std::string& tipoPessoa) {
    lblCNPJ->SetCaption(tipoPessoa == "J" ? "CNPJ" : "CPF");
    receber_detalhe::Reabre(*Q_Aux, "TIPO_ENTIDADE", Variant(tipoPessoa == "J" ? "J" : "F"));
    MainTable->FieldByName("CGC_FAVORECIDO")->EditMask = Texto(Q_Aux->FieldByName("MASCARA")->AsVariant());
}

// The payee's account of the title supplier's entity, with its bank's name.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(TObject*) {
    if (!Editando()) return;
    TDataSet& t = *MainTable;
    // A code of zero counts as no payee and leaves the account fields as they are.
    if (Numero(t.FieldByName("CODIGO_FAVORECIDO")->AsVariant()) == 0) return;
    TQuery conta;
    conta.SetDatabaseName("Data_Base");
    // F is the payee and F2 the title's supplier. A row comes back only when an account links the
    // two entities and its bank exists, so a valid supplier that is not registered as this one's
    // payee is refused as well.
    conta.SQL.SetText(
        "SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,\r\n"
        "       CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO\r\n"
        "  FROM VORNA_FIN.CONTA_CORRENTE_ENTIDADE CCE, VORNA_MAT.FORNECEDOR F, VORNA_MAT.FORNECEDOR F2, VORNA_FIN.BANCO B\r\n"
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO AND CCE.CODIGO_BANCO = B.CODIGO_BANCO\r\n"
        "   AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE\r\n"
        "   AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    conta.ParamByName("CODIGO_FAVORECIDO").SetAsVariant(t.FieldByName("CODIGO_FAVORECIDO")->AsVariant());
    conta.ParamByName("CODIGO_FORNECEDOR").SetAsVariant(t.FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    conta.Open();
    if (conta.IsEmpty()) {
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            t.FieldByName(c)->Clear();
        MessageDlg("Favorecido inválido, ou não ativo no Sistema!", mtWarning, {mbOK});
        Abort();
    }
    auto v = [&](const char* nome) { return conta.FieldByName(nome)->AsString(); };
    t.FieldByName("RAZAO_FAVORECIDO")->SetAsString(v("RAZAO_SOCIAL"));
    t.FieldByName("CGC_FAVORECIDO")->SetAsString(v("CGC"));
    // These three fields hold the joined texts and the ones below the separate parts. Agency 1234
    // with digit 5 gives "1234-5" in CODIGO_AGENCIA_FAV, then "1234" in AGENCIA_FAVORECIDO_CCE and
    // "5" in DIGITO_AGENCIA_CCE.
    t.FieldByName("BANCO_FAV")->SetAsString(v("CODIGO_BANCO") + "-" + v("NOME_BANCO"));
    t.FieldByName("CODIGO_AGENCIA_FAV")->SetAsString(v("AGENCIA") + "-" + v("DIGITO_AGENCIA"));
    t.FieldByName("CONTA_CORRENTE_FAV")->SetAsString(v("CONTA") + "-" + v("DIGITO_CONTA"));
    t.FieldByName("CODIGO_BANCO_FAVORECIDO_CCE")->SetAsString(v("CODIGO_BANCO"));
    t.FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(v("TIPO_PESSOA_FAVORECIDO"));
    t.FieldByName("CONTA_FAVORECIDO_CCE")->SetAsString(v("CONTA"));
    t.FieldByName("DIGITO_CONTA_FAVORECIDO_CCE")->SetAsString(v("DIGITO_CONTA"));
    t.FieldByName("AGENCIA_FAVORECIDO_CCE")->SetAsString(v("AGENCIA"));
    t.FieldByName("DIGITO_AGENCIA_CCE")->SetAsString(v("DIGITO_AGENCIA"));
    // The person type is the one recorded on the account, not the TIPO_PESSOA of the payee's
    // supplier row, which the query also brings.
    MascaraFavorecido(v("TIPO_PESSOA_FAVORECIDO"));
}

}  // namespace vorna
