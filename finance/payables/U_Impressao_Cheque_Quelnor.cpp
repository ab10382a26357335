/*
 * Runs the printing of bank cheques for one account: it collects unnumbered cheque movements into
 * the table work_cheque, prints their fronts in a bank-specific layout and numbers them, then
 * offers backs, copies and an issued-cheques report. Creating the screen rebuilds and fills
 * work_cheque; the bank, agency and account fields then resolve seq_conta, which the grid filter,
 * the total and the batch query share. B_ChequeClick drives a run: Imprime_Cheque writes the
 * numbers to the bank movements inside a unit of work, NumeraLote repeats them in the work table,
 * and the finished keys are switched off in the list. Layout positions come from the current row
 * of TB_Banco, so LocalizaBanco has to run before printing.
 */
#include "finance/payables/U_Impressao_Cheque_Quelnor.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "finance/payables/U_Impressao_Cheque_Adiciona_Quelnor.h"
#include "finance/payables/U_Impressao_Cheque_Modifica_Quelnor.h"
#include "finance/payables/U_Rel_Cheque_Emitido.h"
#include "finance/payables/U_Relatorio_Recibo.h"
#include "frame/Extenso.h"
#include "platform/db/ReservaEnvio.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Funcoes.h"
#include "frame/U_Library.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/WorkUnit.h"
#include "platform/report/RDprint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"

namespace vorna {

// Assigned by ExibeImpressaoCheque only after the constructor has returned, so code running during
// construction still finds the previous value here.
TF_Impressao_Cheque_Quelnor* F_Impressao_Cheque_Quelnor = nullptr;

TF_Impressao_Cheque_Quelnor& TelaImpressaoCheque(TComponent* dono) {
    // The owner is tried first, because the global pointer may be null or belong to another
    // instance. A null owner simply fails the cast and falls through to the global.
    if (auto* tela = dynamic_cast<TF_Impressao_Cheque_Quelnor*>(dono)) return *tela;
    if (!F_Impressao_Cheque_Quelnor) throw Exception("A impressão dos cheques não está aberta");
    return *F_Impressao_Cheque_Quelnor;
}

namespace {

// The formatted length matters as well as the look: 1234.5 becomes eight characters, and those
// eight are taken from the room left for the amount in words.
constexpr const char* kMascaraValor = "###,###,##0.00";

constexpr const char* kCriaTrabalho =
    "CREATE table work_cheque\r\n"
    "( documento VARCHAR2(10) NOT NULL, nominal VARCHAR2(40), valor NUMBER(12,2) NOT NULL,\r\n"
    "  imprime NUMBER(1), recibo NUMBER(1), sequencial_movimento_bancario NUMBER NOT NULL, sequencial_conta_corrente "
    "NUMBER NOT NULL, DATA date )";

// Loads the unnumbered cheques of every account, a documento of '-' being the mark of a cheque
// without a number. Each row starts with IMPRIME = 1, that is, still to be printed; narrowing to
// one account is left to the filter and to the batch query.
constexpr const char* kPreencheTrabalho =
    "INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,NOMINAL,VALOR,IMPRIME,"
    "RECIBO,DATA)\r\n"
    "SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1,imprime_recibo,data\r\n"
    "FROM vorna_fin.movimento_bancario\r\n"
    "WHERE (codigo_especie_movimento = 'CHE' and documento = '-' )\r\n"
    "order by documento, nominal, sequencial_movimento_bancario";

// The condition has to stay the same as the one in kLote and in FiltraLista, or the total shown
// would no longer be that of the rows listed and printed.
constexpr const char* kTotal =
    "SELECT SUM(Valor) VALOR\r\n"
    "  FROM work_cheque\r\n"
    " WHERE (imprime = 1)\r\n"
    "        AND\r\n"
    "       (sequencial_conta_corrente = :conta) ";

// The order decides which cheque gets which number. While the rows still carry '-', it is payee
// first and then movement key, so two calls before numbering give the same sequence.
constexpr const char* kLote =
    "SELECT sequencial_movimento_bancario FROM work_cheque\r\n"
    " WHERE imprime = 1 AND sequencial_conta_corrente = :conta\r\n"
    " ORDER BY documento, nominal, sequencial_movimento_bancario";

constexpr const char* kAtualizaMovimento =
    "UPDATE Vorna_Fin.Movimento_Bancario\r\n"
    "   SET Movimento_Bancario.Documento = :doc, \r\n"
    "           Movimento_Bancario.Nominal = :nome\r\n"
    " WHERE (Movimento_Bancario.Sequencial_Movimento_Bancario = :sequencial)";

constexpr const char* kValorExtenso =
    "SELECT IMPRIMIR_VALOR_EXTENSO\r\n"
    "  FROM VORNA_FIN.PARAMETROS P,\r\n"
    "             VORNA_FIN.MOVIMENTO_BANCARIO M\r\n"
    " WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA\r\n"
    "   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO";

// Goes from the cheque's movement through its payments to the titles paid and their species. The
// fixed order keeps the text on the back the same from one printing to the next.
constexpr const char* kTitulosVerso =
    "SELECT TRIM(T.NUMERO_TITULO) NUMERO_TITULO, TRIM(T.NUMERO_TITULO_BANCO) NUMERO_TITULO_BANCO,\r\n"
    "       E.CODIGO_ESPECIE\r\n"
    "  FROM VORNA_FIN.PAGAMENTO_TITULO P, VORNA_FIN.TITULO_PAGAR T, VORNA_FIN.ESPECIE_TITULO E\r\n"
    " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial\r\n"
    "   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\r\n"
    "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
    " ORDER BY T.SEQUENCIAL_TITULO_PAGAR";

// The caller owns the query and its result set ends with it, so values are copied out before the
// pointer goes out of scope.
std::unique_ptr<TQuery> NovaConsulta(const std::string& sql) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

void Executa(const std::string& sql) { NovaConsulta(sql)->ExecSQL(); }

// A null field and a missing one both read as 0. AtualizaTotal relies on this, since SUM over no
// rows yields null and the label should then show zero.
double Numero(const TField* f) { return !f || f->IsNull() ? 0 : f->AsFloat(); }
int Inteiro(const TField* f) { return static_cast<int>(Numero(f)); }
std::string Texto(const TField* f) { return !f || f->IsNull() ? std::string() : f->AsString(); }

void Foca(TWinControl* c) {
    // A control that cannot take the focus at the moment is skipped, so that the message or action
    // that led here still goes on.
    if (c->CanFocus()) c->SetFocus();
}

// An error box, the focus back on the field, and the silent abort.
[[noreturn]] void Recusa(const std::string& mensagem, TWinControl* foco) {
    MessageDlg(mensagem, mtError, {mbOK});
    if (foco) Foca(foco);
    Abort();
}

// Only an explicit yes counts; closing the box in another way is taken as no.
bool Confirma(const std::string& pergunta) { return MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) == mrYes; }

// Callers work out n by subtraction, such as 55 minus the length of a name, and it may come out
// negative. Without the test the cast to size_t would turn that into an enormous length.
std::string Asteriscos(int n) { return n > 0 ? std::string(static_cast<size_t>(n), '*') : std::string(); }

// The words of the amount, upper-cased by the ASCII rule, as characters.
std::u32string Palavras(double valor) {
    // Decoding to one element per character keeps the positions right: "três" is four positions on
    // the cheque but five bytes in UTF-8.
    TExtenso extenso;
    return Utf8Decode(UpperCase(extenso.GetExtenso(valor)));
}

// What one line of the words came to: its text, whether the words ended and were closed on it, and
// p, the position reached, from which the caller sizes the filler of the second line.
struct TVarredura {
    std::string linha;
    bool completa = false;
    int p = 0;
};

// One line of the words from position f to e after the text s: once the words end, the line is
// closed with "*" up to e and ")".
TVarredura Varre(const std::u32string& w, std::string s, int f, int e) {
    // Positions count from 1, as the bounds f and e do. With 40 characters, f = 1 and e = 55, the
    // letters take p to 41, the gap to 42, then 13 asterisks and ")" follow and p ends at 57.
    const int n = static_cast<int>(w.size());
    int p = f;
    int faltas = 0;
    bool completa = false;
    // Ends either at the right edge or once the line is closed, which sets faltas to 2. Words that
    // end on e or on e - 1 leave no turn for the closing, so completa stays false and the next
    // line has to close them.
    while (p <= e && faltas <= 1) {
        if (p <= n) {
            s += Utf8Encode(std::u32string(1, w[static_cast<size_t>(p - 1)]));
            faltas = 0;
            ++p;
        } else if (faltas == 0) {
            // The first position past the words is counted but nothing is written for it; the
            // closing starts on the turn after.
            faltas = 1;
            ++p;
        } else {
            // When p already equals e there is no room for asterisks and the parenthesis alone
            // closes the line.
            if (p < e) {
                s += Asteriscos(e - p);
                p = e + 1;
            }
            s += ")";
            ++p;
            faltas = 2;
            completa = true;
        }
    }
    return {s, completa, p};
}

// The last position of the second line: the words past it are not printed.
int UltimaPosicao(double valor, bool comValor) {
    // Must agree with the end positions used in LinhasExtensoCheque. An amount printed as 1,234.56
    // takes eight characters, so the words may run to position 99 instead of 110.
    return comValor ? 107 - Length(FormatFloat(kMascaraValor, valor)) : 110;
}

int Campo(TDataSet& ds, const char* nome) { return Inteiro(ds.FieldByName(nome)); }

// A movement's cheque data from its work row.
struct TCheque {
    int sequencial = 0;
    double valor = 0;
    std::string nominal;
    std::string data;   // "dd/mm/yyyy"
};

// Reads from the work table and not from the movement, so changes made in the list before printing
// are the ones that reach the paper. A null date comes back as empty text, which the front then
// prints as blanks.
TCheque LeCheque(int sequencial) {
    auto q = NovaConsulta("SELECT valor, nominal, data FROM work_cheque WHERE sequencial_movimento_bancario = :sequencial");
    q->ParamByName("sequencial").SetAsInteger(sequencial);
    q->Open();
    TCheque c;
    c.sequencial = sequencial;
    c.valor = Numero(q->FieldByName("VALOR"));
    c.nominal = Texto(q->FieldByName("NOMINAL"));
    c.data = q->FieldByName("DATA")->IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", q->FieldByName("DATA")->AsDateTime());
    return c;
}

// Whether the figures go in front of the words is a setting of the company that owns the movement.
// Without a parameter row, or with a null in it, the answer is no.
bool ComValor(int sequencial) {
    auto q = NovaConsulta(kValorExtenso);
    q->ParamByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetAsInteger(sequencial);
    q->Open();
    return !q->IsEmpty() && Inteiro(q->Fields()[0]) != 0;
}

std::string CidadeEmpresa() {
    auto q = NovaConsulta("SELECT cidade FROM VORNA_FIS.Empresa WHERE codigo_empresa = :empresa");
    q->ParamByName("empresa").SetAsInteger(RetornaEmpresaAtual().AsInteger());
    q->Open();
    return q->IsEmpty() ? std::string() : Texto(q->Fields()[0]);
}

// The global pick list over the statement with word search; the chosen first column, empty when
// cancelled.
std::string Pesquisa(const std::string& sql, const std::function<void(TQuery&)>& liga = {}) {
    // The query belongs to the shared pick list, so it is closed before its text is replaced.
    // Parameters are bound through liga only after that, since they come from the new statement;
    // :wordsearch is not bound here.
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText(sql);
    if (liga) liga(q);
    PesquisaGlobal().ResultField = 1;
    PesquisaGlobal().WordSearch = true;
    const Variant escolha = PesquisaGlobal().Open();
    return escolha.IsNull() || escolha.IsEmpty() ? std::string() : escolha.AsString();
}

// The account's issued cheques by number, with their movements. The numbers are texts: those
// that are all digits count, as numbers.
std::map<long long, int> ChequesEmitidos(int sequencialConta) {
    auto q = NovaConsulta(
        "select documento, sequencial_movimento_bancario from vorna_fin.movimento_bancario \r\n"
        "where sequencial_conta_corrente = :sequencial \r\n"
        "  and codigo_especie_movimento = 'CHE' \r\n"
        "  and documento <> '-' ");
    q->ParamByName("sequencial").SetAsInteger(sequencialConta);
    q->Open();
    // Sorted by number, which lets ProximoNumeroCheque take the last entry as the highest. If a
    // number occurs twice, emplace keeps the movement read first.
    std::map<long long, int> emitidos;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string d = Trim(Texto(q->Fields()[0]));
        // The limit of nine digits keeps the conversion, and the next number after it, within an
        // int: 999999999 + 1 still fits. Texts such as "12A" are passed over, so they neither
        // raise the next number nor block one.
        if (d.empty() || d.size() > 9 || !std::all_of(d.begin(), d.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        emitidos.emplace(std::stoll(d), Inteiro(q->Fields()[1]));
    }
    return emitidos;
}

// The run's cheques are still this session's to print: none was printed by another session since
// the list was made, and no number of the run is one the account has issued already.
void ConfereLote(const std::vector<int>& lote, int conta, double inicial, TWinControl* foco) {
    auto q = NovaConsulta("SELECT documento FROM vorna_fin.movimento_bancario WHERE sequencial_movimento_bancario = :sequencial");
    // The movement itself is read again, because the work table is a copy taken when the screen
    // was created. A number in place of '-' means the cheque has been issued since then.
    for (int chave : lote) {
        q->Close();
        q->ParamByName("sequencial").SetAsInteger(chave);
        q->Open();
        const std::string movimento = "O cheque do movimento " + std::to_string(chave);
        if (q->IsEmpty()) Recusa(movimento + " não existe mais.", nullptr);
        const std::string documento = Trim(Texto(q->Fields()[0]));
        if (documento != "-") Recusa(movimento + " já foi impresso por outra sessão (número " + documento + ").", nullptr);
    }
    // With a first number of 120 and three cheques, 120, 121 and 122 are looked up, and one of
    // them already issued refuses the whole run. Gaps below the account's highest number may still
    // be used.
    const std::map<long long, int> emitidos = ChequesEmitidos(conta);
    for (size_t i = 0; i < lote.size(); ++i) {
        const long long numero = static_cast<long long>(inicial) + static_cast<long long>(i);
        const auto emitido = emitidos.find(numero);
        if (emitido != emitidos.end())
            Recusa("O cheque número " + std::to_string(numero) + " já foi emitido nesta conta (movimento " +
                       std::to_string(emitido->second) + "): informe outro número inicial.",
                   foco);
    }
}

// The open job is discarded and the run's movement updates undone whenever the fronts do not
// reach the printer; they stand only once the job has closed. The updates' unit of work (and
// with it the database's write lock) begins once the user has left the printer dialog.
class TTrabalhoFrentes {
public:
    TTrabalhoFrentes(TRDprint& rd, TDatabase& db) : rd_(rd), db_(db) {}
    ~TTrabalhoFrentes() {
        // Runs before the members are destroyed, so the print job is dropped first and the unit of
        // work, if it was begun, is undone right after.
        if (!concluido_) rd_.Descartar();
    }
    // Kept apart from the constructor, as the job has to be guarded from the moment it opens but
    // the updates start only later.
    void Inicia() { unidade_.emplace(db_, kPonto); }
    void Conclui() {
        // The order matters: if closing the job throws, Complete is not reached, concluido_ stays
        // false, and the destructor discards the job while the updates are undone.
        rd_.Fechar();
        if (unidade_) unidade_->Complete();
        concluido_ = true;
    }

private:
    static constexpr const char* kPonto = "FRENTES_CHEQUE";
    TRDprint& rd_;
    TDatabase& db_;
    std::optional<TWorkUnit> unidade_;   // undone on the way out unless completed
    bool concluido_ = false;
};

}  // namespace

std::pair<std::string, std::string> LinhasExtensoCheque(double valor, bool comValor) {
    // Splits the words into the two lines printed on the front. Without figures the first line
    // holds positions 1 to 55 and the second 56 to 110; the cut is by position and may fall inside
    // a word.
    const std::u32string w = Palavras(valor);
    if (!comValor) {
        const TVarredura l1 = Varre(w, "(", 1, 55);
        // The words ended on the first line, so the second is pure filler. With 40 characters p is
        // 57, which gives 54 asterisks between parentheses.
        if (l1.completa) return {l1.linha, "(" + Asteriscos(111 - l1.p) + ")"};
        return {l1.linha, Varre(w, "", 56, 110).linha};
    }
    const std::string v = FormatFloat(kMascaraValor, valor);
    const int l = Length(v);
    // The figures and their parentheses use up part of the line, so both ends move left by their
    // length. For 1,234.56, eight characters, the first line takes words up to position 44 and the
    // second from 45 to 99.
    const TVarredura l1 = Varre(w, "(" + v + ")(", 1, 52 - l);
    if (l1.completa) return {l1.linha, "(" + Asteriscos(108 - l - l1.p) + ")"};
    return {l1.linha, Varre(w, "", 53 - l, 107 - l).linha};
}

bool ExtensoCabeNoCheque(double valor, bool comValor) {
    // Counts characters, the unit Varre cuts by. Text past the last position would be lost from
    // the cheque without notice, so ChecaExtensos asks this before a run.
    return static_cast<int>(Palavras(valor).size()) <= UltimaPosicao(valor, comValor);
}

void MesExtenso(int mes, std::string& nome) {
    static const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // A month outside 1 to 12 leaves nome as the caller passed it. Imprime_Cheque passes an empty
    // text and 0 for a cheque without a date, so no month is printed.
    if (mes >= 1 && mes <= 12) nome = kMeses[mes - 1];
}

std::string ListaChaves(const std::vector<int>& chaves) {
    std::string out;
    // Keys 7, 9 and 12 give "7,9,12"; no keys give an empty text, which callers have to catch
    // because IN () is not valid SQL.
    for (int k : chaves) out += (out.empty() ? "" : ",") + std::to_string(k);
    return out;
}

int ProximoNumeroCheque(int sequencialConta) {
    const std::map<long long, int> emitidos = ChequesEmitidos(sequencialConta);
    // One above the highest number issued, not the first gap: with 118 and 120 issued it gives
    // 121. An account without numbered cheques starts at 1.
    return static_cast<int>((emitidos.empty() ? 0 : emitidos.rbegin()->first) + 1);
}

TF_Impressao_Cheque_Quelnor::TF_Impressao_Cheque_Quelnor(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_Impressao_Cheque_Quelnor");
    SetCaption("Impressão dos Cheques");
    // The order is needed: FormCreate opens the tables and switches the buttons, so both sets of
    // components must exist by then.
    CriaTabelas();
    CriaControles();
    FormCreate(this);
}

TF_Impressao_Cheque_Quelnor::~TF_Impressao_Cheque_Quelnor() {
    FormDestroy(this);
    // Cleared only if it still points here, since opening the screen again replaces the pointer
    // while an earlier instance may be alive.
    if (F_Impressao_Cheque_Quelnor == this) F_Impressao_Cheque_Quelnor = nullptr;
}

void TF_Impressao_Cheque_Quelnor::CriaTabelas() {
    // Only set up here and not opened, because work_cheque is dropped and created afresh later, in
    // FormCreate.
    TB_Work_Cheque = CreateComponent<TTable>(this, "TB_Work_Cheque");
    TB_Work_Cheque->SetDatabaseName("Data_Base");
    TB_Work_Cheque->SetTableName("work_cheque");
    TB_Work_Cheque->SetIndexFieldNames("DOCUMENTO");
    // Labels and the value mask are applied on each open, as the list is closed and opened again
    // during a run.
    TB_Work_Cheque->AfterOpen = [](TDataSet* ds) {
        static const std::pair<const char*, const char*> kRotulos[] = {
            {"DOCUMENTO", "Nº"}, {"NOMINAL", "Nominal"}, {"VALOR", "Valor"}};
        for (const auto& [campo, rotulo] : kRotulos)
            if (TField* f = ds->FieldByName(campo)) f->SetDisplayLabel(rotulo);
        if (auto* v = dynamic_cast<TNumericField*>(ds->FieldByName("VALOR"))) v->DisplayFormat = kMascaraValor;
    };
    DS_Work_Cheque = CreateComponent<TDataSource>(this, "DS_Work_Cheque");
    DS_Work_Cheque->SetDataSet(TB_Work_Cheque);
    TB_Banco = CreateComponent<TTable>(this, "TB_Banco");
    TB_Banco->SetDatabaseName("Data_Base");
    TB_Banco->SetTableName("VORNA_FIN.BANCO");
    TB_Banco->SetIndexFieldNames("CODIGO_BANCO");
    Q_Total = CreateComponent<TQuery>(this, "Q_Total");
    Q_Total->SetDatabaseName("Data_Base");
    Q_Total->SQL.SetText(kTotal);
    RDprint1 = CreateComponent<TRDprint>(this, "RDprint1");
    RDprint1->Titulo = "Cheque";
}

void TF_Impressao_Cheque_Quelnor::CriaControles() {
    TWinControl* p = this;
    // These two helpers turn a member function into an event handler bound to this screen, for
    // leaving a field and for clicking a button.
    auto sai = [this](TWinControl* c, void (TF_Impressao_Cheque_Quelnor::*h)(TObject*)) {
        c->OnExit = [this, h](TObject* s) { (this->*h)(s); };
    };
    auto clica = [this](TSpeedButton* b, void (TF_Impressao_Cheque_Quelnor::*h)(TObject*)) {
        b->OnClick = [this, h](TObject* s) { (this->*h)(s); };
    };
    CriaControle<TLabel>(this, "lblBanco", p, "Banco");
    SE_Banco = CriaControle<TSpinEdit>(this, "SE_Banco", p);
    sai(SE_Banco, &TF_Impressao_Cheque_Quelnor::SE_BancoExit);
    b_banco = CriaControle<TSpeedButton>(this, "b_banco", p);
    clica(b_banco, &TF_Impressao_Cheque_Quelnor::b_bancoClick);
    Label_NomeBanco = CriaControle<TLabel>(this, "Label_NomeBanco", p);
    CriaControle<TLabel>(this, "lblAgencia", p, "Agência");
    Edit_Agencia = CriaControle<TEdit>(this, "Edit_Agencia", p);
    sai(Edit_Agencia, &TF_Impressao_Cheque_Quelnor::Edit_AgenciaExit);
    b_agencia = CriaControle<TSpeedButton>(this, "b_agencia", p);
    clica(b_agencia, &TF_Impressao_Cheque_Quelnor::b_agenciaClick);
    Label_NomeAgencia = CriaControle<TLabel>(this, "Label_NomeAgencia", p);
    CriaControle<TLabel>(this, "lblConta", p, "Conta");
    SE_Conta = CriaControle<TSpinEdit>(this, "SE_Conta", p);
    sai(SE_Conta, &TF_Impressao_Cheque_Quelnor::SE_ContaExit);
    b_conta = CriaControle<TSpeedButton>(this, "b_conta", p);
    clica(b_conta, &TF_Impressao_Cheque_Quelnor::b_contaClick);
    Label_NomeConta = CriaControle<TLabel>(this, "Label_NomeConta", p);
    b_executa = CriaControle<TSpeedButton>(this, "b_executa", p);
    b_executa->Hint = "Executa a consulta";
    clica(b_executa, &TF_Impressao_Cheque_Quelnor::b_executaClick);

    auto* grupo = CriaControle<TGroupBox>(this, "GroupBox_Numeracao", p, "Numeração de Cheques");
    CriaControle<TLabel>(this, "lblInicial", grupo, "Inicial");
    SE_Inicial = CriaControle<TSpinEdit>(this, "SE_Inicial", grupo);
    // Zero stands for "no number chosen yet": SE_ContaExit fills in a proposal only while it is 0,
    // and B_ChequeClick refuses to run with it.
    SE_Inicial->SetValue(0);
    CriaControle<TLabel>(this, "lblFinal", grupo, "Final");
    SE_Final = CriaControle<TSpinEdit>(this, "SE_Final", grupo);
    SE_Final->SetValue(999999);

    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", p);
    DBGrid1->SetDataSource(DS_Work_Cheque);
    // Rows are changed through the modify dialog and not in the cells. The multiple selection
    // switched on below is what B_ReciboClick and B_SelecionarTodosClick work with.
    DBGrid1->SetReadOnly(true);
    DBGrid1->DBOptions = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                         dgConfirmDelete | dgCancelOnExit | dgMultiSelect;
    // The payee's name read whole beside the cheque's document and value.
    DBGrid1->AddColumn("DOCUMENTO", "Documento").Width = 110;
    DBGrid1->AddColumn("NOMINAL", "Nominal").Width = 320;
    DBGrid1->AddColumn("VALOR", "Valor").Width = 100;
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    CriaControle<TLabel>(this, "lblTotal", p, "Valor Total");
    Label_Total = CriaControle<TLabel>(this, "Label_Total", p);
    b_adiciona = CriaControle<TSpeedButton>(this, "b_adiciona", p, "&Adiciona");
    clica(b_adiciona, &TF_Impressao_Cheque_Quelnor::b_adicionaClick);
    b_modifica = CriaControle<TSpeedButton>(this, "b_modifica", p, "&Modifica");
    clica(b_modifica, &TF_Impressao_Cheque_Quelnor::b_modificaClick);
    b_exclui = CriaControle<TSpeedButton>(this, "b_exclui", p, "&Exclui");
    clica(b_exclui, &TF_Impressao_Cheque_Quelnor::b_excluiClick);

    struct TBotao {
        TSpeedButton* TF_Impressao_Cheque_Quelnor::*membro;
        const char* nome;
        const char* caption;
        void (TF_Impressao_Cheque_Quelnor::*handler)(TObject*);
    };
    // One row per toolbar button, holding pointers to members rather than to objects. The table
    // can therefore be static and shared, each instance applying it to itself through this.
    static const TBotao kBarra[] = {
        {&TF_Impressao_Cheque_Quelnor::B_Cheque, "B_Cheque", "&Cheque", &TF_Impressao_Cheque_Quelnor::B_ChequeClick},
        {&TF_Impressao_Cheque_Quelnor::B_Verso, "B_Verso", "&Verso", &TF_Impressao_Cheque_Quelnor::B_VersoClick},
        {&TF_Impressao_Cheque_Quelnor::B_Copia, "B_Copia", "Cóp&ia ", &TF_Impressao_Cheque_Quelnor::B_CopiaClick},
        {&TF_Impressao_Cheque_Quelnor::B_Relacao, "B_Relacao", "&Relação", &TF_Impressao_Cheque_Quelnor::B_RelacaoClick},
        {&TF_Impressao_Cheque_Quelnor::B_Recibo, "B_Recibo", "Reci&bo", &TF_Impressao_Cheque_Quelnor::B_ReciboClick},
        {&TF_Impressao_Cheque_Quelnor::B_SelecionarTodos, "B_SelecionarTodos", "Selecio&nar Todos",
         &TF_Impressao_Cheque_Quelnor::B_SelecionarTodosClick},
    };
    for (const TBotao& b : kBarra) {
        this->*b.membro = CriaBotao(this, ToolBar1, b.nome, b.caption, "");
        clica(this->*b.membro, b.handler);
    }
}

void TF_Impressao_Cheque_Quelnor::FormCreate(TObject*) {
    // The work table is still closed at this point, so this leaves just the add button enabled
    // until a query is executed.
    AtualizaBotoes();
    TB_Banco->Open();
    try {
        Executa("DROP table work_cheque");
    } catch (const Exception&) {
        // the table of an earlier screen may not exist
    }
    Executa(kCriaTrabalho);
    Executa("CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE(DOCUMENTO) ");
    // Must follow the creation and come before the first opening of the list, which then finds the
    // cheques as they stood at this moment.
    Executa(kPreencheTrabalho);
    TB_Work_Cheque->SetFiltered(false);
    new TF_Impressao_Cheque_Modifica_Quelnor(this);
}

void TF_Impressao_Cheque_Quelnor::FormDestroy(TObject*) {
    // No statement of the screen may still be reading the table it drops.
    for (TDataSet* ds : std::initializer_list<TDataSet*>{TB_Work_Cheque, Q_Total, TB_Banco}) ds->Close();
    try {
        Executa("DROP table work_cheque");
    } catch (const Exception& e) {
        // Shown and not passed on, because this runs from the destructor and an exception leaving
        // a destructor ends the program.
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

// --- bank, agency and account ---

void TF_Impressao_Cheque_Quelnor::SE_BancoExit(TObject*) {
    // A new bank makes the old number range meaningless. Setting the first number back to 0 also
    // lets SE_ContaExit propose one for the new account.
    SE_Inicial->SetValue(0);
    SE_Final->SetValue(999999);
    if (SE_Banco->Value() == 0) return;
    auto q = NovaConsulta(
        "SELECT nome, codigo_banco, sequencial_conta_corrente FROM Vorna_Fin.Banco\r\n"
        "WHERE  codigo_banco = :banco");
    q->ParamByName("banco").SetAsInteger(SE_Banco->Value());
    q->Open();
    if (q->IsEmpty()) Recusa("Banco Inexistente !", SE_Banco);
    Label_NomeBanco->SetCaption(Texto(q->FieldByName("NOME")));
    Edit_Agencia->SetText("");
    SE_Conta->SetValue(0);
    // The bank row may name a usual account. Its agency and number are filled in as if typed;
    // without one the user goes on by hand.
    auto conta = NovaConsulta(
        "SELECT conta_corrente.numero_conta NUMERO_CONTA, Agencia.Codigo_Agencia CODIGO_AGENCIA FROM "
        "Vorna_Fin.Conta_Corrente, Vorna_Fin.Agencia\r\n"
        "WHERE (Agencia.Sequencial_Agencia = Conta_Corrente.Sequencial_Agencia)\r\n"
        "  AND (Conta_Corrente.Sequencial_Conta_Corrente = :sequencial_conta_corrente)");
    conta->ParamByName("sequencial_conta_corrente").SetAsInteger(Inteiro(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")));
    conta->Open();
    if (conta->IsEmpty()) return;
    Edit_Agencia->SetText(Texto(conta->FieldByName("CODIGO_AGENCIA")));
    // The agency has to be resolved before the account, whose lookup searches within seq_agencia.
    Edit_AgenciaExit(Edit_Agencia);
    SE_Conta->SetText(Trim(Texto(conta->FieldByName("NUMERO_CONTA"))));
    SE_ContaExit(SE_Conta);
}

void TF_Impressao_Cheque_Quelnor::Edit_AgenciaExit(TObject*) {
    // Cleared before anything else, so an empty or refused agency does not leave the key of the
    // previous one in use.
    seq_agencia = 0;
    if (Trim(Edit_Agencia->Text()).empty()) return;
    auto q = NovaConsulta(
        "SELECT Nome, sequencial_agencia FROM VORNA_Fin.Agencia \r\n"
        "WHERE Agencia.Codigo_Banco = :bank  AND \r\n"
        "Agencia.Codigo_Agencia = :ag ");
    q->ParamByName("bank").SetAsInteger(SE_Banco->Value());
    q->ParamByName("ag").SetAsString(Edit_Agencia->Text());
    q->Open();
    seq_agencia = q->IsEmpty() ? 0 : Inteiro(q->FieldByName("SEQUENCIAL_AGENCIA"));
    if (q->IsEmpty()) Recusa("Agência Inexistente !", Edit_Agencia);
    Label_NomeAgencia->SetCaption(Texto(q->FieldByName("NOME")));
}

void TF_Impressao_Cheque_Quelnor::SE_ContaExit(TObject*) {
    // Reset first for the same reason as the agency: the list, the total and the batch all select
    // by this key, and a refused account must not leave them on the old one.
    seq_conta = 0;
    if (SE_Conta->Value() == 0) return;
    auto q = NovaConsulta(
        "SELECT nome, sequencial_conta_corrente FROM Vorna_Fin.Conta_Corrente\r\n"
        "WHERE  sequencial_agencia = :agencia\r\n"
        "AND    numero_conta = :conta");
    q->ParamByName("agencia").SetAsInteger(seq_agencia);
    q->ParamByName("conta").SetAsString(std::to_string(SE_Conta->Value()));
    q->Open();
    if (q->IsEmpty()) Recusa("Conta Inexistente !", SE_Conta);
    Label_NomeConta->SetCaption(Texto(q->FieldByName("NOME")));
    seq_conta = Inteiro(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
    // A number already in the field is kept. This matters because b_executaClick runs this handler
    // again and would otherwise overwrite what the user typed.
    if (SE_Inicial->Value() == 0) SE_Inicial->SetValue(ProximoNumeroCheque(seq_conta));
}

void TF_Impressao_Cheque_Quelnor::b_bancoClick(TObject*) {
    Foca(SE_Banco);
    const std::string v = Pesquisa(
        "SELECT CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" FROM VORNA_FIN.BANCO WHERE NOME like :wordsearch ");
    if (v.empty()) return;
    SE_Banco->SetText(v);
    // The exit handler is called directly, so the name, the usual account and the number range
    // follow the choice at once. The agency and account pick lists do likewise.
    SE_BancoExit(SE_Banco);
}

void TF_Impressao_Cheque_Quelnor::b_agenciaClick(TObject*) {
    Foca(Edit_Agencia);
    const std::string v = Pesquisa(
        "SELECT CODIGO_AGENCIA \"Código\", NOME \"Nome\" FROM VORNA_FIN.AGENCIA\r\n"
        " WHERE CODIGO_BANCO = :banco AND NOME like :wordsearch ORDER BY CODIGO_AGENCIA",
        [this](TQuery& q) { q.ParamByName("banco").SetAsInteger(SE_Banco->Value()); });
    if (v.empty()) return;
    Edit_Agencia->SetText(v);
    Edit_AgenciaExit(Edit_Agencia);
}

void TF_Impressao_Cheque_Quelnor::b_contaClick(TObject*) {
    Foca(SE_Conta);
    const std::string v = Pesquisa(
        "SELECT NUMERO_CONTA \"Nro. da Conta\", NOME \"Nome\" FROM VORNA_FIN.CONTA_CORRENTE\r\n"
        " WHERE SEQUENCIAL_AGENCIA = :agencia AND CODIGO_EMPRESA = :empresa AND NOME like :wordsearch\r\n"
        " ORDER BY NUMERO_CONTA",
        [this](TQuery& q) {
            q.ParamByName("agencia").SetAsInteger(seq_agencia);
            q.ParamByName("empresa").SetAsInteger(RetornaEmpresaAtual().AsInteger());
        });
    if (v.empty()) return;
    SE_Conta->SetText(v);
    SE_ContaExit(SE_Conta);
}

// --- the work list ---

void TF_Impressao_Cheque_Quelnor::FiltraLista() {
    // Selects the same rows as kLote, which is why NumeraLote can find the batch's keys in the
    // filtered table.
    TB_Work_Cheque->SetFilter("(imprime = 1) and (sequencial_conta_corrente = " + std::to_string(seq_conta) + ")");
    TB_Work_Cheque->SetFiltered(true);
    if (!TB_Work_Cheque->Active()) TB_Work_Cheque->Open();
    TB_Work_Cheque->First();
}

void TF_Impressao_Cheque_Quelnor::AtualizaBotoes() {
    // Reads the state of the list, so it belongs after FiltraLista or a deletion and not before.
    const bool linhas = TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty();
    for (TSpeedButton* b : {B_Cheque, B_Copia, b_modifica, b_exclui, B_Recibo, B_Verso, B_Relacao, B_SelecionarTodos})
        b->SetEnabled(linhas);
    b_adiciona->SetEnabled(true);
}

void TF_Impressao_Cheque_Quelnor::AtualizaTotal() {
    Q_Total->Close();
    Q_Total->ParamByName("conta").SetAsInteger(seq_conta);
    Q_Total->Open();
    Label_Total->SetCaption(FormatFloat(kMascaraValor, Numero(Q_Total->FieldByName("VALOR"))));
}

void TF_Impressao_Cheque_Quelnor::b_executaClick(TObject*) {
    // Resolves the account first. If it is refused, the abort leaves the list, the buttons and the
    // total as they were.
    SE_ContaExit(SE_Conta);
    FiltraLista();
    AtualizaBotoes();
    AtualizaTotal();
}

void TF_Impressao_Cheque_Quelnor::b_adicionaClick(TObject*) {
    Foca(DBGrid1);
    if (!TB_Work_Cheque->Active()) TB_Work_Cheque->Open();
    {
        // The inner block destroys the dialog before the list is filtered and totalled again.
        std::unique_ptr<TF_Impressao_Cheque_Adiciona_Quelnor> dialogo(new TF_Impressao_Cheque_Adiciona_Quelnor(this));
        dialogo->ShowModal();
    }
    FiltraLista();
    AtualizaTotal();
    AtualizaBotoes();
}

void TF_Impressao_Cheque_Quelnor::b_modificaClick(TObject*) {
    Foca(DBGrid1);
    if (TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty() && F_Impressao_Cheque_Modifica_Quelnor)
        F_Impressao_Cheque_Modifica_Quelnor->AlteraRegistro(TB_Work_Cheque);
    AtualizaTotal();
}

void TF_Impressao_Cheque_Quelnor::DBGrid1DblClick(TObject* s) {
    // Goes by the button's state, so a double click does nothing while the list has no rows.
    if (b_modifica->Enabled()) b_modificaClick(s);
}

void TF_Impressao_Cheque_Quelnor::b_excluiClick(TObject*) {
    Foca(DBGrid1);
    if (Confirma("Deseja excluir o registro ?") && TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty())
        TB_Work_Cheque->Delete();
    AtualizaBotoes();
    AtualizaTotal();
}

// --- the print run ---

std::vector<int> TF_Impressao_Cheque_Quelnor::Lote() const {
    auto q = NovaConsulta(kLote);
    q->ParamByName("conta").SetAsInteger(seq_conta);
    q->Open();
    // The range caps the batch: 120 to 124 allows five cheques and leaves later rows for another
    // run. A final number below the first gives a limit of zero or less and so an empty batch. The
    // wider type avoids overflow in the subtraction.
    const long long limite = static_cast<long long>(SE_Final->Value()) - SE_Inicial->Value() + 1;
    std::vector<int> lote;
    for (q->First(); !q->Eof() && static_cast<long long>(lote.size()) < limite; q->Next())
        lote.push_back(Inteiro(q->Fields()[0]));
    return lote;
}

void TF_Impressao_Cheque_Quelnor::NumeraLote(const std::vector<int>& lote) {
    FiltraLista();
    double numero = SE_Inicial->Value();
    for (int chave : lote) {
        // Each row is found by key and not by stepping on, because the table is ordered by
        // DOCUMENTO and posting a new number moves the row.
        if (!TB_Work_Cheque->Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", Variant(chave))) continue;
        TB_Work_Cheque->Edit();
        TB_Work_Cheque->FieldByName("DOCUMENTO")->SetAsString(FormatFloat("0", numero));
        TB_Work_Cheque->Post();
        TB_Work_Cheque->Refresh();
        // Counts as Imprime_Cheque does, from the first number in batch order: keys 7, 9 and 12
        // starting at 120 become 120, 121 and 122.
        numero += 1;
    }
    clausula_in_movimento = ListaChaves(lote);
}

void TF_Impressao_Cheque_Quelnor::B_ChequeClick(TObject*) {
    if (SE_Inicial->Value() == 0 || SE_Final->Value() == 0)
        Recusa("Número inicial e/ou final não pode ser ZERO !", SE_Inicial);
    if (SE_Final->Value() < SE_Inicial->Value()) Recusa("Número inicial não pode ser maior que o final !", SE_Inicial);
    // A refusal or error inside the printing leaves by exception, so the numbering and the
    // questions below are not reached in that case.
    if (Confirma("Deseja imprimir o(s) cheque(s) ?")) Imprime_Cheque(B_Cheque);
    const std::vector<int> lote = Lote();
    NumeraLote(lote);
    // Taken after NumeraLote has filtered the list again. The questions still appear for an empty
    // list, but a yes then prints nothing.
    const bool linhas = !TB_Work_Cheque->IsEmpty();
    if (Confirma("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?") && linhas) Impressao_Verso(B_Verso);
    if (Confirma("Deseja imprimir a(s) cópia(s) de cheque(s) ?") && linhas) B_CopiaClick(B_Copia);
    // The run is numbered now and would no longer come first in the list: its own keys are
    // listed, and they stay the ones taken off the list below.
    if (Confirma("Deseja imprimir a relação de cheques emitidos ?")) MostraRelacao(lote);
    if (!clausula_in_movimento.empty())
        Executa("UPDATE WORK_CHEQUE\r\n   SET IMPRIME = 0 \r\nWHERE  sequencial_movimento_bancario IN (" +
                clausula_in_movimento + ")");
    // The UPDATE went past the open table component, so the list is closed and FiltraLista opens
    // it again; the rows now at IMPRIME = 0 drop out of view.
    TB_Work_Cheque->Refresh();
    TB_Work_Cheque->Close();
    FiltraLista();
    AtualizaBotoes();
    AtualizaTotal();
}

void TF_Impressao_Cheque_Quelnor::LocalizaBanco() {
    // Leaves the cursor on the chosen bank, from whose row the print methods read their lines and
    // columns. Refreshing first picks up layout changes saved since the table was opened.
    TB_Banco->Refresh();
    if (!TB_Banco->Locate("CODIGO_BANCO", Variant(SE_Banco->Value()))) throw Exception("Banco Inexistente !");
}

void TF_Impressao_Cheque_Quelnor::ChecaExtensos(const std::vector<int>& lote) const {
    // Checks the whole batch before the printer is opened or a number written, so one amount that
    // is too long stops the run with nothing half done.
    for (int chave : lote) {
        const TCheque c = LeCheque(chave);
        if (ExtensoCabeNoCheque(c.valor, ComValor(chave))) continue;
        MessageDlg("O valor por extenso do cheque de R$ " + FormatFloat(kMascaraValor, c.valor) + " (" + c.nominal +
                       ") não cabe nas duas linhas do cheque!",
                   mtError, {mbOK});
        Abort();
    }
}

void TF_Impressao_Cheque_Quelnor::Imprime_Cheque(TObject*) {
    numero_cheque = SE_Inicial->Value();
    LocalizaBanco();
    const std::vector<int> lote = Lote();
    if (lote.empty()) return;
    ChecaExtensos(lote);
    TDataSet& b = *TB_Banco;
    const int largura = Campo(b, "LARGURA");
    // An empty or zero quantity counts as one cheque per sheet. With 0 the counter k would never
    // match it and no new page would be started.
    const int porFolha = std::max(1, Campo(b, "QUANTIDADE_CHEQUES"));
    // Used before the job opens and again after the printer dialog, so the bank's measures apply
    // whatever the dialog left in these properties.
    auto pagina = [&] {
        RDprint1->TamanhoQteLPP = Campo(b, "IMPRESSAO_OITAVOS") == 1 ? TLinhasPorPolegada::Oito : TLinhasPorPolegada::Seis;
        RDprint1->TamanhoQteColunas = largura * porFolha;
        RDprint1->TamanhoQteLinhas = Campo(b, "QUANTIDADE_LINHAS");
    };
    pagina();
    // One session prints an account's cheques at a time, and only those still unnumbered.
    const ReservaEnvio reserva("IMPRESSAO_CHEQUE", std::to_string(seq_conta),
                               "os cheques da conta " + std::to_string(SE_Conta->Value()) +
                                   " já estão sendo impressos por outra sessão");
    // Checked only once the reservation is held. Earlier, another session could still number these
    // cheques between the check and the printing.
    ConfereLote(lote, seq_conta, numero_cheque, SE_Inicial);
    RDprint1->Abrir();
    TTrabalhoFrentes trabalho(*RDprint1, *DataModuleLibrary().Database1);
    if (!RDprint1->Setup()) return;   // nothing printed, nothing numbered
    trabalho.Inicia();
    pagina();
    const std::string cidade = CidadeEmpresa();
    auto atualiza = NovaConsulta(kAtualizaMovimento);
    int k = 0;
    bool novaPagina = false;
    for (int chave : lote) {
        const TCheque c = LeCheque(chave);
        const bool comValor = ComValor(chave);
        // Cheques stand side by side on a sheet. With a width of 80 and three per sheet the
        // offsets are 0, 80 and 160, and the fourth starts a new page at 0.
        const int desloca = largura * k;
        // The page is turned when the next cheque needs it and not when the sheet fills, so a
        // batch ending on a full sheet gives no blank page.
        if (novaPagina) RDprint1->Novapagina();
        auto imp = [&](const char* linha, const char* coluna, const std::string& texto) {
            RDprint1->Imp(Campo(b, linha), Campo(b, coluna) + desloca, texto);
        };
        imp("LINHA_VALOR", "COLUNA_VALOR", "(" + FormatFloat(kMascaraValor, c.valor) + ")");
        const auto [linha1, linha2] = LinhasExtensoCheque(c.valor, comValor);
        imp("LINHA_EXTENSO1", "COLUNA_EXTENSO1", linha1);
        imp("LINHA_EXTENSO2", "COLUNA_EXTENSO2", linha2);
        // Asterisks fill the payee line up to 55 characters so that nothing can be added after the
        // name: a name of 30 gets 25 of them, one of 55 or more gets none.
        imp("LINHA_NOMINAL", "COLUNA_NOMINAL", c.nominal + Asteriscos(55 - Length(c.nominal)));
        std::string mes;
        // The index of substr starts at 0 and that of Copy at 1. From "05/03/2024" they take "03"
        // for the month, "05" for the day and "2024" for the year.
        MesExtenso(c.data.size() >= 5 ? std::atoi(c.data.substr(3, 2).c_str()) : 0, mes);
        imp("LINHA_DATA", "COLUNA_DATA", cidade + ", " + Copy(c.data, 1, 2) + "    " + Copy(mes, 1, 9));
        imp("LINHA_ANO", "COLUNA_ANO", Copy(c.data, 7, 4));
        k += 1;
        novaPagina = k == porFolha;
        if (novaPagina) k = 0;
        // The number goes to the movement together with the payee as printed, which may have been
        // changed in the list. The update stands only if Conclui is reached after the last cheque.
        atualiza->ParamByName("doc").SetAsString(FormatFloat("0", numero_cheque));
        atualiza->ParamByName("nome").SetAsString(c.nominal);
        atualiza->ParamByName("sequencial").SetAsInteger(chave);
        atualiza->ExecSQL();
        numero_cheque += 1;
    }
    trabalho.Conclui();
}

void TF_Impressao_Cheque_Quelnor::Impressao_Verso(TObject*) {
    LocalizaBanco();
    TDataSet& b = *TB_Banco;
    TB_Work_Cheque->Close();
    // Closing and filtering again makes the loop start from the rows now in the table. It goes
    // through the whole filtered list, in document order, rather than a batch of keys.
    FiltraLista();
    const int largura = Campo(b, "LARGURA");
    const int porFolha = std::max(1, Campo(b, "QUANTIDADE_CHEQUES"));
    auto pagina = [&] {
        RDprint1->TamanhoQteColunas = largura * porFolha;
        RDprint1->TamanhoQteLinhas = Campo(b, "QUANTIDADE_LINHAS");
    };
    pagina();
    RDprint1->Abrir();
    if (!RDprint1->Setup()) {
        RDprint1->Fechar();
        return;
    }
    pagina();
    try {
        auto titulos = NovaConsulta(kTitulosVerso);
        int i = 0;
        bool novaPagina = false;
        for (TB_Work_Cheque->First(); !TB_Work_Cheque->Eof(); TB_Work_Cheque->Next()) {
            titulos->Close();
            titulos->ParamByName("sequencial").SetAsInteger(Campo(*TB_Work_Cheque, "SEQUENCIAL_MOVIMENTO_BANCARIO"));
            titulos->Open();
            // A cheque that paid no titles has nothing to say on its back and takes up no place on
            // the sheet.
            if (titulos->IsEmpty()) continue;
            std::string t;
            for (titulos->First(); !titulos->Eof(); titulos->Next()) {
                // The bank's number for the title is preferred; "." and "-" stand for none, and
                // the title's own number is used instead. Two titles give a text such as "DP-123,
                // NF-456".
                const std::string banco = Texto(titulos->FieldByName("NUMERO_TITULO_BANCO"));
                const std::string numero =
                    banco == "." || banco == "-" ? Texto(titulos->FieldByName("NUMERO_TITULO")) : banco;
                t += (t.empty() ? "" : ", ") + Texto(titulos->FieldByName("CODIGO_ESPECIE")) + "-" + numero;
            }
            if (novaPagina) RDprint1->Novapagina();
            const int c = i * largura + 5;
            const int l = Campo(b, "LINHA_EXTENSO1");
            RDprint1->Imp(l, c, "Este cheque destina-se ao pagamento de: ");
            // The heading takes 40 columns and a blank follows, so 20 characters of the list bring
            // this line to about the width of the next ones.
            RDprint1->Imp(l, c + 41, Copy(t, 1, 20));
            // Up to five more lines of 60, so 320 characters in all, and text beyond that is not
            // printed. For 150 characters the lines start at 21, 81 and 141, and the fourth turn
            // stops because 150 is not above 200.
            for (int n = 0; n < 5 && Length(t) > 20 + 60 * n; ++n) RDprint1->Imp(l + 1 + n, c, Copy(t, 21 + 60 * n, 60));
            novaPagina = i + 1 == porFolha;
            i = novaPagina ? 0 : i + 1;
        }
        RDprint1->Fechar();
    } catch (...) {
        // An error in mid-run drops the open job and goes on to the caller, so a partial set of
        // backs is not sent as if complete.
        RDprint1->Descartar();
        throw;
    }
}

void TF_Impressao_Cheque_Quelnor::B_VersoClick(TObject* s) {
    if (!TB_Work_Cheque->IsEmpty()) Impressao_Verso(s);
}

void TF_Impressao_Cheque_Quelnor::B_RelacaoClick(TObject*) {
    const std::vector<int> lote = Lote();
    // Reads the batch afresh from the list and number range, replacing the keys kept from an
    // earlier run.
    clausula_in_movimento = ListaChaves(lote);
    MostraRelacao(lote);
}

void TF_Impressao_Cheque_Quelnor::MostraRelacao(const std::vector<int>& movimentos) {
    if (movimentos.empty()) return;   // an empty IN list is no statement
    auto relatorio = std::make_unique<TF_Rel_Cheque_Emitido>(this);
    relatorio->Abre(movimentos);
    relatorio->Preview();
}

void TF_Impressao_Cheque_Quelnor::B_ReciboClick(TObject*) {
    if (DBGrid1->SelectedRows().Count() == 0) {
        MessageDlg("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !", mtInformation, {mbOK});
        Abort();
    }
    std::unique_ptr<TF_Relatorio_Recibo> dialogo(new TF_Relatorio_Recibo(this));
    dialogo->ShowModal();
}

void TF_Impressao_Cheque_Quelnor::B_SelecionarTodosClick(TObject*) {
    // The grid marks the row under the cursor, so the table itself is walked from first to last;
    // the cursor is left at the end.
    for (TB_Work_Cheque->First(); !TB_Work_Cheque->Eof(); TB_Work_Cheque->Next()) DBGrid1->SelectedRows().SetCurrentRowSelected(true);
}

void ExibeImpressaoCheque(bool modal) {
    CheckLibraryLoaded();
    // Construction already rebuilds the work table, so the library check has to come first. The
    // application is the owner, and the destructor clears the pointer again.
    F_Impressao_Cheque_Quelnor = new TF_Impressao_Cheque_Quelnor(&Application);
    ExibeFormulario(F_Impressao_Cheque_Quelnor, modal);
}

}  // namespace vorna
