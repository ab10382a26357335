// What the source files of the payment modality editor share: the row's editing state, the
// current payable title's columns (the payable list's title query), read the same way everywhere,
// and the bar-code controls of each bank tab.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"

namespace vorna {

class TControl;
class TDataSet;
class TField;
class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modalidade {

// The row is being edited or inserted: the editor's exits write only then.
bool EmEdicao(const TDataSet& d);
// A code "contained" in a list text, the way the bank rules compare codes: an empty code is in
// no list.
bool Contido(const std::string& codigo, std::string_view lista);
// A column of the current payable title; null without the payable list.
TField* CampoTitulo(const char* coluna);
// The title's separate payee: 0 when there is none (null or 0).
double CodigoFavorecido();
Variant CodigoFornecedor();

// When F3 in a bar-code type edit clicks its search button.
enum class F3Tipo { Nunca, BotaoHabilitado, BotaoVisivel, EditHabilitado };

// The boleto controls of a bank tab (its "Liquidação de Títulos" sub-tab; PagFor's "Título de
// Terceiro") and how its box is checked on leaving it.
struct TControlesBoleto {
    int banco;
    int cnab240;               // 237: 1 the CNAB 240 tab, 0 PagFor; -1 any layout
    const char* aba;           // the sub-tab
    const char* caixa;         // bar-code box (a plain edit)
    const char* layout;        // " Tipo Lay-Out ": 0 bar code, 1 typed line
    const char* tipo;          // bar-code type edit (ID_TIPO_CODBAR)
    const char* rotuloTipo;    // the type's name
    const char* pesquisa;      // the type's search button
    const char* bancoFornecedor;   // payee-bank edit (CODIGO_BANCO_FORNECEDOR)
    const char* grade;         // the field grid (a control grid on Q_Grid)
    const char* descricao;     // its field caption (DESCRICAO_CAMPO)
    const char* valor;         // its value edit (VALOR_CAMPO)
    F3Tipo f3;
    const char* validados;     // modalities whose code or line is checked on leaving the box
    bool virgulas;             // true: `validados` is a list of codes split by ", "; false: by "|"
    bool exigeBanco;           // leaving a filled box needs the payee bank
    bool apara;                // Enter trims the box's blanks before its tests
};
std::span<const TControlesBoleto> ControlesBoleto();
// The tab of the paying bank and layout; null for a bank without one.
const TControlesBoleto* ControlesBoletoDoBanco(int banco, const std::string& leiaute);
// A code or typed line with a control character (a NUL pasted or sent by a reader) is refused
// before anything reads it: the error box, the focus back on the box, a silent abort.
void RecusaControle(TControl* caixa, const std::string& texto, bool linha);

// The sub-tab "Contas e Tributos com Código de Barras" of a bank.
struct TControlesTributo {
    int banco;
    const char* aba;
    const char* layout;        // 0 code entry, 1 block entry
    const char* codigo;        // code edit (CODIGO_BARRA_BOLETO)
    const char* blocos[4];     // block edits (LINHA_DIGITAVEL_BLOCO1..4)
    const char* vencimento;    // due-date edit (DATA_VENCIMENTO_BOLETO)
    const char* valor;         // value edit (VALOR)
    const char* limpaCodigo;   // clear buttons of the code and of the blocks
    const char* limpaBlocos;
    bool focoAlternativo;      // a refused block sends the focus to the code edit or block 1
    bool valorDocumento;       // the amount also goes to VALOR_DOCUMENTO
};
std::span<const TControlesTributo> ControlesTributo();
const TControlesTributo* ControlesTributoDoBanco(int banco);


// ---- Bank rules as data: what a paying bank's screen and row do for the row's Forma de
// Lançamento, as rows of effects that one engine (U_Titulo_Pagar_Detalhe_ModalidadeRegras.cpp)
// applies. A row's codes are a list text: "01, 03, 41" is matched by containment (an empty code is
// in no list), "01|03|" by equality with one of its items (the empty item takes an empty code), a
// single code by equality; no codes is any code.
enum class Op : unsigned char {
    Nada,
    Aba,             // `alvo` becomes its page control's active page and the only one of `abas` shown
    So,              // `alvo` the only one of `abas` shown; the active page stays
    Ativa,           // `alvo` becomes its page control's active page
    SubAba,          // the page control of `alvo` shown, `alvo` its active page with its tab shown
    Mostra,          // the controls `alvo` ("a|b") shown (a tab sheet: its tab)
    Esconde,
    MostraFGTS,      // shown exactly while PAGAMENTO_FGTS is 1
    MostraComBanco,  // shown exactly while the payee bank is set and is not 237
    Habilita,
    Desabilita,
    HabilitaItem,    // item `valor` of the radio group `alvo` enabled
    Editavel,        // editable / read-only in the editor's colours
    SoLeitura,
    Rotulo,          // caption := `valor`
    RotuloForma,     // caption := `valor` + the Forma de Lançamento's text
    Tamanho,         // maximum length := `valor`
    Grade,           // the field grid rebuilt
    FechaGrade,
    Modo,            // tribute entry mode `valor`
    ModoLayout,      // tribute entry mode "L" when the choice `alvo` shows other than its first, else "B"
    Item,            // the bound radio group `alvo` set to item `valor`
    ItemSemEscolha,  // the same, when it shows no choice
    Escreve,         // the columns `alvo` := `valor`, while the row is edited or inserted
    EscreveNovo,     // ... while it is inserted
    EscreveEdicao,   // ... while it is edited (not inserted)
    EscreveSemFGTS,  // ... while edited or inserted with PAGAMENTO_FGTS 0
    Completa,        // ... each column that is empty (a blank text counts as empty)
    Esvazia,         // the columns `alvo` cleared, while edited or inserted
    EsvaziaNovo,     // ... while inserted
    EsvaziaZero,     // ... each one that holds 0
    LimpaCaixa,      // the plain edit `alvo` emptied
    Reinicia,        // bar-code reset: ID_TIPO_CODBAR cleared and the labels `alvo` emptied
    ReiniciaSeOutra, // the same, when the code last prepared is set and not in the list `valor`
    Lembra,          // the code is the one last prepared
    SaidaBanco,      // the payee-bank edit `alvo` left, when the payee bank is above 0
    SaidaBancoTexto, // ... when the edit holds text
    BancoPadrao,     // a payee bank not set becomes `valor`, then the edit `alvo` is left
    Passo,           // a small rule of its own
};
using TPassoRegra = void (*)(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
struct TEfeito {
    Op op = Op::Nada;
    const char* alvo = "";
    const char* valor = "";
    TPassoRegra passo = nullptr;
};
// How a row applies: `Escolha` rows choose the sub-tab, the first whose codes match applies;
// `Quando` rows apply when their codes match (`exceto`: when they do not); `Conforme` rows always
// apply, their shown, enabled and item states following the match.
enum class Vale : unsigned char { Escolha, Quando, Conforme };
struct TRegra {
    Vale vale;
    const char* codigos;
    bool exceto;
    TEfeito efeitos[12];
};
// A bank's rules: its rows, the sub-tabs that "only" chooses among, and its Forma de Lançamento
// combo (whose text some captions carry).
struct TTela {
    std::span<const TRegra> regras;
    const char* abas;
    const char* forma;
};
void AplicaRegras(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const TTela& tela);
bool CodigoNaLista(const std::string& codigo, std::string_view lista);
// A column empty as the rules see it: null or a blank text.
bool Vazio(const TField& f);
// A bound radio group set to its item `item`: a row being edited takes the item's value.
void EscolheItem(TF_Titulo_Pagar_Detalhe_Modalidade& editor, std::string_view grupo, int item);
// The columns "a|b" cleared.
void EsvaziaColunas(TDataSet& linha, std::string_view colunas);
// The supplier's PIX key and key kind go into a row whose own are empty.
void ChaveDoFornecedor(TDataSet& linha);


// ---- The editor's screen (U_Titulo_Pagar_Detalhe_ModalidadeTela.cpp): every control with its
// class, parent, bound column, caption, radio items and their stored values, maximum length and
// read-only state, in creation order (a parent before its children). A few rows of the table
// stand for a small group of controls named after them (a captioned field panel: its label and
// edit; a tribute payer's panel: its kind, identification, name and revenue code); these are the
// rows once such groups are spelt out.
enum class TClasse : unsigned char {
    Aba,          // TTabSheet of its page control
    Paginas,      // TPageControl
    Painel,       // TPanel
    Rotulo,       // TLabel
    Botao,        // TSpeedButton
    Edit,         // TEdit (a bar-code box the parser reads)
    DBEdit,       // TDBEdit
    DBText,       // TDBText
    DBMemo,       // TDBMemo
    DBRadio,      // TcxDBRadioGroup
    Radio,        // TRadioGroup (not bound)
    DBCheck,      // TcxDBCheckBox
    DBCombo,      // TDBComboBox
    DBLookup,     // TDBLookupComboBox
    DBHora,       // TcxDBTimeEdit
    DBData,       // TcxDBDateEdit
    Grade,        // TDBCtrlGrid of the field grid (five rows of DS_Grid)
    GradeTexto,   // TDBText of DS_Grid, right-aligned
    GradeEdit,    // TDBEdit of DS_Grid
    Luz,          // TComLed of the bar-code reader
};
struct TControleTela {
    std::string nome;
    TClasse classe;
    std::string pai;       // empty: the form
    std::string campo;     // bound column, empty for none
    std::string caption;   // caption, the hint of a button
    std::string itens;     // radio items "a|b|c"
    std::string valores;   // their stored values "1|2|3"
    int tamanho = 0;       // maximum length; 0: the column's
    bool leitura = false;  // designed read-only
    int largura = 0;       // width; 0: the view's
    std::string rotula;    // a label: the control it stands beside
};
const std::vector<TControleTela>& ControlesDaTela();

}  // namespace modalidade
}  // namespace vorna
