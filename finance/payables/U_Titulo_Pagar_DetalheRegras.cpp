// The detail's share of the title's origins and editing rules: the origin items and their
// handlers, and which of the dialog's editors the mode, the approval state, the origin and the
// switches leave writable. The rules are one table, applied in its order at their places in the
// show (a later rule wins over an earlier one for the same control), on page changes and when
// the browser asks.
#include <functional>
#include <initializer_list>
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "platform/base/ScopedFlag.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

using D = TF_Titulo_Pagar_Detalhe;
using receber_detalhe::Numero;

// The origins in the order of the radio group's items; the academic one only where the
// academic module is used.
struct TOrigem {
    // The letter stored in the title's ORIGEM field and the one the rules compare with; the
    // caption is for display alone.
    const char* valor;
    const char* caption;
};
// The order carries meaning. gItem0 to gItem3, gAvulsos and the `indice` tests in RG_OrigemClick
// count positions in this list, so a new origin in front of the others would shift them. "C" may
// be left out, which moves the two after it: "O" is item 6 with it and 5 without. That is why
// gItemConversao and gItemFolha are found by value instead.
constexpr TOrigem kOrigens[] = {
    {"M", "Notas de Entradas"}, {"T", "Contratos"}, {"A", "Adiantamento"}, {"D", "Outras Despesas"}, {"P", "Previsões"},
    {"C", "Acadêmico"},         {"O", "Conversão"}, {"L", "Folha Pagamento"},
};

// The control groups the rules set: editors (which take the colours), other controls (look-up
// buttons, labels), popup items, and origin items by index or by origin value.
enum G {
    // Each name is an index into kGrupos, so both have to keep the same order and a new group goes
    // into the same place in each. gQuantos stays last because it gives the size of that array.
    gEmpresa, gLocal, gEspecie, gNumero, gFornecedor, gEmissao, gVencimentos, gVencimento, gVencimentoOriginal, gMoeda,
    gValor, gDesconto, gValorDesconto, gTipoDesconto, gDataDesconto, gEncargos, gTaxaBoleto, gBanco, gNumeroBanco, gNotas,
    gObservacao, gObservacaoPagFor, gContrato, gDocumento, gMatricula, gOrigem, gCusto, gCustoAdiciona, gCustoModifica,
    gCustoExclui, gModalidadeModifica, gModalidadeExclui, gOcorrencias, gPaginaOcorrencias, gNovo, gMenuNovo, gMenusGrade,
    gParcelas, gPaginaNota, gAnexos, gItem0, gItem1, gItem2, gItem3, gAvulsos, gItemConversao, gItemFolha, gTela,
    gPaineisCapitalGiro, gBarra, gCores, gAlteraDistribuicao, gQuantos
};

// A group names its components by text, and Controle or ItemMenu looks them up when a rule runs.
// The kinds are kept apart because actions treat them differently: colour and read-only reach the
// editors alone, while enabling reaches everything in the group.
struct TGrupo {
    std::initializer_list<const char*> editores;
    std::initializer_list<const char*> outros;
    std::initializer_list<const char*> menus;
    std::initializer_list<int> itens;   // origin items by index
    const char* origem;                 // an origin item by its value
    // gDesconto uses this: its three editors are enabled or disabled together, but the combo box
    // alone changes colour.
    const char* cor;                    // the one editor that takes the colour (all of them when null)
};

// The group names in front of the rows are comments the compiler does not check; a row out of
// place would silently make a rule act on other controls. Some groups overlap on purpose, such as
// gVencimentos with gVencimento, so that one rule can lock a pair and another open a single
// editor. gAlteraDistribuicao is empty because Aplica handles it as a flag and not as controls.
const TGrupo kGrupos[gQuantos] = {
    /* gEmpresa */ {{"DBEdit20"}, {"b_Empresa"}, {}, {}, nullptr, nullptr},
    /* gLocal */ {{"DBEdit13"}, {"B_Local"}, {}, {}, nullptr, nullptr},
    /* gEspecie */ {{"DBEdit15"}, {"B_Especie"}, {}, {}, nullptr, nullptr},
    /* gNumero */ {{"DBEdit1"}, {}, {}, {}, nullptr, nullptr},
    /* gFornecedor */ {{"DBEdit2"}, {"b_Fornecedor"}, {}, {}, nullptr, nullptr},
    /* gEmissao */ {{"DBDateEdit1"}, {}, {}, {}, nullptr, nullptr},
    /* gVencimentos */ {{"DBDateEdit2", "DBDateEdit3"}, {}, {}, {}, nullptr, nullptr},
    /* gVencimento */ {{"DBDateEdit3"}, {}, {}, {}, nullptr, nullptr},
    /* gVencimentoOriginal */ {{"DBDateEdit2"}, {}, {}, {}, nullptr, nullptr},
    /* gMoeda */ {{"DBEdit4"}, {"b_indice"}, {}, {}, nullptr, nullptr},
    /* gValor */ {{"DBEdit7"}, {}, {}, {}, nullptr, nullptr},
    /* gDesconto */ {{"edtDesconto", "DBComboBox1", "DBDateEdit4"}, {}, {}, {}, nullptr, "DBComboBox1"},
    /* gValorDesconto */ {{"edtDesconto"}, {}, {}, {}, nullptr, nullptr},
    /* gTipoDesconto */ {{"DBComboBox1"}, {}, {}, {}, nullptr, nullptr},
    /* gDataDesconto */ {{"DBDateEdit4"}, {}, {}, {}, nullptr, nullptr},
    /* gEncargos */
    {{"dbMultaPerc", "dbMoraPerc", "DBEdit12", "DBEdit8", "DBEdit9", "DBEdit16", "DBEdit14", "dbEdtTaxaBoleto"}, {}, {}, {}, nullptr, nullptr},
    /* gTaxaBoleto */ {{"dbEdtTaxaBoleto"}, {}, {}, {}, nullptr, nullptr},
    /* gBanco */ {{"DBEdit10", "DBEdit11"}, {"b_Banco"}, {}, {}, nullptr, nullptr},
    /* gNumeroBanco */ {{"DBEdit11"}, {}, {}, {}, nullptr, nullptr},
    /* gNotas */ {{"edmObservacao", "edmObservacaoPagEletronico"}, {}, {}, {}, nullptr, nullptr},
    /* gObservacao */ {{"edmObservacao"}, {}, {}, {}, nullptr, nullptr},
    /* gObservacaoPagFor */ {{"edmObservacaoPagEletronico"}, {}, {}, {}, nullptr, nullptr},
    /* gContrato */ {{"DBEdit18"}, {"B_Contrato", "Label40"}, {}, {}, nullptr, nullptr},
    /* gDocumento */ {{"dbdtDocumento"}, {"lblDocumento", "b_Matricula"}, {}, {}, nullptr, nullptr},
    /* gMatricula */ {{}, {"b_Matricula"}, {}, {}, nullptr, nullptr},
    /* gOrigem */ {{"RG_Origem"}, {}, {}, {}, nullptr, nullptr},
    /* gCusto */ {{}, {"b_adiciona", "b_modifica", "b_exclui"}, {"Adiciona1", "Modifica1", "Exclui1"}, {}, nullptr, nullptr},
    /* gCustoAdiciona */ {{}, {"b_adiciona"}, {}, {}, nullptr, nullptr},
    /* gCustoModifica */ {{}, {"b_modifica"}, {}, {}, nullptr, nullptr},
    /* gCustoExclui */ {{}, {"b_exclui"}, {}, {}, nullptr, nullptr},
    /* gModalidadeModifica */ {{}, {"SpeedButton2"}, {}, {}, nullptr, nullptr},
    /* gModalidadeExclui */ {{}, {"SpeedButton3"}, {}, {}, nullptr, nullptr},
    /* gOcorrencias */ {{}, {"b_add_ocorrencia", "b_del_ocorrencia"}, {}, {}, nullptr, nullptr},
    /* gPaginaOcorrencias */ {{}, {"TabSheet5"}, {}, {}, nullptr, nullptr},
    /* gNovo */ {{}, {"B_Novo"}, {}, {}, nullptr, nullptr},
    /* gMenuNovo */ {{}, {}, {"Novo1"}, {}, nullptr, nullptr},
    /* gMenusGrade */ {{}, {}, {"Novo1", "Adiciona1", "Modifica1", "Exclui1"}, {}, nullptr, nullptr},
    /* gParcelas */ {{}, {"b_parcela"}, {}, {}, nullptr, nullptr},
    /* gPaginaNota */ {{}, {"TabSheet6"}, {}, {}, nullptr, nullptr},
    /* gAnexos */ {{}, {"cxGridAnexos"}, {}, {}, nullptr, nullptr},
    /* gItem0 */ {{}, {}, {}, {0}, nullptr, nullptr},
    /* gItem1 */ {{}, {}, {}, {1}, nullptr, nullptr},
    /* gItem2 */ {{}, {}, {}, {2}, nullptr, nullptr},
    /* gItem3 */ {{}, {}, {}, {3}, nullptr, nullptr},
    // Every item but "Outras Despesas" (3) up to index 6: with the academic item, "Folha
    // Pagamento" (7) is not among them.
    /* gAvulsos */ {{}, {}, {}, {0, 1, 2, 4, 5, 6}, nullptr, nullptr},
    /* gItemConversao */ {{}, {}, {}, {}, "O", nullptr},
    /* gItemFolha */ {{}, {}, {}, {}, "L", nullptr},
    /* gTela */ {{}, {"Panel1", "PageControl1"}, {}, {}, nullptr, nullptr},
    /* gPaineisCapitalGiro */ {{}, {"Panel1", "TabSheet1", "TabSheet2", "TabSheet4", "TabSheet5"}, {}, {}, nullptr, nullptr},
    /* gBarra */ {{}, {"B_Grava", "B_Sair", "b_parcela"}, {}, {}, nullptr, nullptr},
    /* gCores */
    {{"DBEdit20", "DBEdit15", "DBEdit1", "DBEdit7", "DBEdit2", "DBEdit4", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3"}, {}, {}, {}, nullptr, nullptr},
    /* gAlteraDistribuicao */ {{}, {}, {}, {}, nullptr, nullptr},
};

// What a rule does to a group.
enum class A {
    // Enabled and read-only are two separate states. Liga does not make an editor writable that Le
    // made read-only, and Escreve does not enable one that Desliga disabled; the combined actions
    // set both.
    Liga, Desliga,                 // enabled, disabled
    LigaJanela,                    // enabled, coloured clWindow
    DesligaMenu, DesligaFace,      // disabled, coloured clMenu or clBtnFace
    Escreve, Le,                   // writable, read-only
    LigaEscreve, DesligaLe,        // both at once
    Replicacao,                    // disabled and read-only while data are replicated, else enabled and writable
    Mostra, Oculta,                // visible or not (a page: its tab)
    Cor,                           // clWindow when enabled, clBtnFace when not
    SemAtalho,                     // popup items without short cut
    Trava,                         // every control inside locked (edits read-only, the others disabled)
    PaineisLeitura,                // every control inside in read-only mode
    ModoEdicao, ModoLeitura,       // the editor editable, or read-only
    FechaBarra,                    // the tool bar closed up over a missing "&Novo"
};

// What the rules look at, read once each time a step of the rules runs.
struct TSituacao {
    // The conditions use this to look at the dialog itself. What they read through it, such as
    // whether DBEdit4 is enabled, is current and shows the effect of rules already applied in the
    // same step, while the other members keep the values read at its start.
    const D* d;
    bool insere, altera;          // the browser's title query in insert, in edit
    char origem;                  // ORIGEM of the title (0 when empty)
    char situacao;                // SITUACAO_APROVACAO
    bool aprovacaoPagamento;      // APROVACAO_PAGAMENTO is 1
    bool metodoC;                 // CALCULO_FATURAMENTO is "METODO_C"
    bool integrado;
    bool contrato, titulo, capitalGiro, listaVisivel;   // the browser's
    // 1 when the user may change the distribution and 0 when not. Rule 3 tests for above zero and
    // for exactly zero, so -1 matches neither and leaves the cost buttons as they were.
    int distribuicao;             // ALTERAR_DISTRIBUICAO of the user, -1 without an employee row
    bool alteraTituloPagar;       // the company may change approved titles
    bool historico;               // the title has payments
    bool tributacao;              // withheld tax
    // Read again from the stored title.
    bool recnoGravado;
    // Whole days from today to the stored original due date, negative once it has passed. It stays
    // 0 for a title not stored yet.
    double diasVencimento;
    // The approval state as saved in the database, which can differ from `situacao` while the
    // user's changes are still pending.
    char situacaoGravada;

    // True when the title's origin is one of the letters given: origin 'T' is in "MTA", 'D' is
    // not. An empty origin is in no list.
    bool Origem(const char* lista) const { return origem && std::string(lista).find(origem) != std::string::npos; }
    bool NotaContratoAdiantamento() const { return Origem("MTA"); }
    bool AprovadoOuVisto() const { return situacao == 'A' || situacao == 'V'; }
    bool Editando() const { return insere || altera; }
};

using TCondicao = bool (*)(const TSituacao&);

// The steps of a rule run from left to right, so a later step can undo part of an earlier one.
struct TPasso {
    G grupo;
    A acao;
};

// One rule: its number (the order of the show), when it applies and what it does.
struct TRegra {
    // Several rows may share a number when one rule needs different conditions for different
    // steps. The number serves just to select rows; what decides the order is the row's place in
    // the table. The value 100 for AtivaDesativaControle lies outside 1 to 21, so no range between
    // those numbers picks it up.
    int regra;
    TCondicao quando;
    std::initializer_list<TPasso> passos;
};

// `AtivaDesativaControle` is a step of its own between rules 4 and 5.
constexpr int kAtivaDesativa = 100;

using S = TSituacao;

// With E3 and `insere` this splits the titles under payment approval, so at most one of rules 1 to
// 3 applies. An existing title in state 'N' comes under rule 2, one in 'A' or 'V' under rule 3. An
// existing title without payment approval gets none of the three.
bool E2(const S& s) { return !s.insere && s.aprovacaoPagamento && !s.AprovadoOuVisto(); }
bool E3(const S& s) { return !s.insere && s.aprovacaoPagamento && s.AprovadoOuVisto(); }
// Neither this nor Inativo holds while the dialog's `aprovacao` is set, so AtivaDesativaControle
// then changes nothing.
bool Ativo(const S& s) { return !s.d->aprovacao && s.d->AtivaOuDesativa; }
bool Inativo(const S& s) { return !s.d->aprovacao && !s.d->AtivaOuDesativa; }
bool E6(const S& s) { return s.Editando() && s.metodoC; }
// A title with withheld tax or with a closed entry invoice. The last row of rule 16 gives part of
// the lock back when it is the tax alone that caused it.
bool E16(const S& s) { return s.tributacao || s.d->v_nota_entrada_fechado; }
// Reads the origin from the radio group and not from `s.origem`, so it follows what is selected on
// screen. The state has to be edit; a title being inserted does not count.
bool E17(const S& s) {
    return s.d->MainTable->State() == dsEdit && s.d->RG_Origem->Value() == "P" && (s.situacao == 'N' || s.situacao == 'V');
}

// Order decides the outcome. In rule 16 Trava locks everything in the panels first, and the steps
// after it open two modify buttons again; the other way round they would stay locked. Rule 17
// likewise disables gAvulsos, then enables item 3 and, for contracts, items 0 and 1. Rule 7 asks
// whether the currency is enabled, so it depends on what AtivaDesativaControle left. Rule 20
// paints by the enabled state and has to follow the rules that change it.
const TRegra kRegras[] = {
    {1, [](const S& s) { return s.insere && !(s.origem == 'P' && s.contrato); }, {{gOrigem, A::Liga}}},
    {1, [](const S& s) { return s.insere; },
     {{gEmpresa, A::Liga}, {gEspecie, A::Liga}, {gNumero, A::Liga}, {gVencimentos, A::Liga}, {gMoeda, A::Liga},
      {gValor, A::Liga}, {gFornecedor, A::Liga}}},
    {1, [](const S& s) { return s.insere && s.NotaContratoAdiantamento(); }, {{gPaginaNota, A::Mostra}}},
    {1, [](const S& s) { return s.insere && !s.NotaContratoAdiantamento(); }, {{gPaginaNota, A::Oculta}}},

    {2, E2,
     {{gOrigem, A::Liga}, {gEspecie, A::Liga}, {gNumero, A::Liga}, {gVencimentos, A::Liga}, {gMoeda, A::Liga},
      {gValor, A::Liga}, {gFornecedor, A::Liga}, {gDesconto, A::LigaJanela}, {gEmpresa, A::Replicacao}}},
    {2, [](const S& s) { return E2(s) && s.NotaContratoAdiantamento(); }, {{gPaginaNota, A::Mostra}}},
    {2, [](const S& s) { return E2(s) && !s.NotaContratoAdiantamento(); }, {{gPaginaNota, A::Oculta}}},

    {3, [](const S& s) { return E3(s) && s.origem != 'P'; },
     {{gLocal, A::Desliga}, {gOrigem, A::Desliga}, {gEspecie, A::Desliga}, {gEmissao, A::Desliga},
      {gVencimentos, A::Desliga}, {gMoeda, A::Desliga}, {gValor, A::Desliga}, {gFornecedor, A::Desliga},
      {gDesconto, A::DesligaMenu}, {gNumero, A::Liga}, {gPaginaNota, A::Mostra}, {gNotas, A::Escreve},
      {gEmpresa, A::Replicacao}}},
    {3, [](const S& s) { return E3(s) && s.origem == 'P' && !s.contrato; }, {{gOrigem, A::Liga}}},
    {3, [](const S& s) { return E3(s) && s.origem == 'P'; },
     {{gEspecie, A::Liga}, {gNumero, A::Liga}, {gVencimentos, A::Liga}, {gMoeda, A::Liga}, {gValor, A::Liga},
      {gPaginaNota, A::Oculta}, {gEmpresa, A::Replicacao}}},
    {3, [](const S& s) { return E3(s) && s.distribuicao > 0; }, {{gCusto, A::Liga}, {gAlteraDistribuicao, A::Liga}}},
    {3, [](const S& s) { return E3(s) && s.distribuicao == 0; }, {{gCusto, A::Desliga}, {gAlteraDistribuicao, A::Desliga}}},

    {4, [](const S& s) { return s.integrado; }, {{gOrigem, A::Liga}}},

    {kAtivaDesativa, Ativo,
     {{gEmpresa, A::Replicacao}, {gLocal, A::Liga}, {gOrigem, A::Escreve}, {gNovo, A::Mostra}, {gMenuNovo, A::Liga},
      {gParcelas, A::Liga}, {gCusto, A::Liga}, {gMoeda, A::Liga}, {gEncargos, A::Liga}, {gBanco, A::Liga},
      {gOcorrencias, A::Liga}, {gNotas, A::Escreve}, {gNumero, A::Liga}, {gMatricula, A::Liga}, {gTaxaBoleto, A::Liga},
      {gAnexos, A::Liga}}},
    {kAtivaDesativa, Inativo,
     {{gLocal, A::Desliga}, {gOrigem, A::Le}, {gParcelas, A::Liga}}},
    {kAtivaDesativa, [](const S& s) { return Inativo(s) && !s.d->altera_distribuicao; }, {{gCusto, A::Desliga}}},
    {kAtivaDesativa, Inativo,
     {{gMenusGrade, A::Desliga}, {gNovo, A::Desliga}, {gMoeda, A::Desliga}, {gEncargos, A::Desliga},
      {gBanco, A::Desliga}}},
    {kAtivaDesativa, [](const S& s) { return Inativo(s) && s.alteraTituloPagar; },
     {{gEmpresa, A::Replicacao}, {gEspecie, A::Liga}, {gFornecedor, A::Liga}, {gVencimentos, A::Liga},
      {gValor, A::Liga}, {gDesconto, A::LigaJanela}, {gObservacao, A::Escreve}, {gObservacaoPagFor, A::Le},
      {gNumero, A::Liga}, {gMatricula, A::Liga}}},
    {kAtivaDesativa, [](const S& s) { return Inativo(s) && !s.alteraTituloPagar; },
     {{gEmpresa, A::Replicacao}, {gEspecie, A::Desliga}, {gFornecedor, A::Desliga}, {gEmissao, A::Desliga},
      {gVencimentos, A::Desliga}, {gValor, A::Desliga}, {gDesconto, A::DesligaMenu}, {gNotas, A::Le},
      {gNumero, A::Desliga}, {gMatricula, A::Desliga}}},

    {5, [](const S& s) { return s.metodoC && s.recnoGravado; }, {{gLocal, A::Liga}, {gFornecedor, A::LigaJanela}}},

    {6, [](const S& s) { return E6(s) && s.recnoGravado; }, {{gLocal, A::Liga}}},
    {6, [](const S& s) { return E6(s) && !s.recnoGravado && s.altera && s.diasVencimento > 1; }, {{gLocal, A::Liga}}},
    {6, [](const S& s) { return E6(s) && !s.recnoGravado && s.altera && s.diasVencimento <= 1; }, {{gLocal, A::Desliga}}},
    {6, [](const S& s) { return E6(s) && s.altera && s.titulo; }, {{gLocal, A::Liga}}},
    {6, [](const S& s) { return E6(s) && s.altera && s.situacaoGravada == 'N'; }, {{gLocal, A::Liga}}},

    // The currency is locked once the title has payments.
    {7, [](const S& s) { return s.d->DBEdit4->Enabled() && s.historico; }, {{gMoeda, A::DesligaFace}}},
    {7, [](const S& s) { return s.d->DBEdit4->Enabled() && !s.historico; }, {{gMoeda, A::LigaJanela}}},

    {8, [](const S& s) { return s.insere; }, {{gEmpresa, A::LigaEscreve}}},

    {9, [](const S& s) { return s.origem != 'O'; }, {{gItemConversao, A::Desliga}}},
    {9, [](const S& s) { return s.origem == 'O'; }, {{gOrigem, A::Desliga}}},

    {10, [](const S& s) { return s.Editando(); }, {{gItemFolha, A::Desliga}}},

    // A payroll title: everything locked but the electronic-payment note.
    {11, [](const S& s) { return s.origem == 'L'; },
     {{gNumero, A::Desliga}, {gFornecedor, A::Desliga}, {gLocal, A::Desliga}, {gEspecie, A::Desliga},
      {gContrato, A::Desliga}, {gEmpresa, A::Desliga}, {gMoeda, A::Desliga}, {gValor, A::Desliga},
      {gEncargos, A::Desliga}, {gBanco, A::Desliga}, {gDocumento, A::Desliga}, {gEmissao, A::Desliga},
      {gVencimentos, A::Desliga}, {gDataDesconto, A::Desliga}, {gObservacao, A::Desliga}, {gTipoDesconto, A::Desliga},
      {gValorDesconto, A::Desliga}, {gOrigem, A::Desliga}, {gObservacaoPagFor, A::Escreve}}},

    {12, [](const S& s) { return s.d->AdiantamentoFornecedorDetalhe; }, {{gItem2, A::Liga}}},
    {12, [](const S& s) { return !s.d->AdiantamentoFornecedorDetalhe; }, {{gItem2, A::Desliga}}},

    {13, [](const S& s) { return s.origem == 'A'; }, {{gOrigem, A::Desliga}, {gFornecedor, A::Desliga}, {gParcelas, A::Desliga}}},

    {14, [](const S& s) { return s.listaVisivel && s.Origem("DP"); }, {{gAvulsos, A::Desliga}, {gItem3, A::Liga}}},

    {15, [](const S& s) { return s.altera && s.listaVisivel; },
     {{gEmpresa, A::Desliga}, {gEspecie, A::Desliga}, {gNumero, A::Desliga}, {gFornecedor, A::Desliga},
      {gVencimentos, A::Desliga}, {gMoeda, A::Desliga}, {gValor, A::Desliga}, {gNumeroBanco, A::Desliga},
      {gOrigem, A::Desliga}, {gValorDesconto, A::Desliga}, {gDataDesconto, A::Desliga}}},

    {16, E16,
     {{gTela, A::Trava}, {gCustoModifica, A::Liga}, {gModalidadeModifica, A::Liga}, {gCustoAdiciona, A::Desliga},
      {gParcelas, A::Desliga}, {gModalidadeExclui, A::Desliga}, {gCustoExclui, A::Desliga}}},
    {16, [](const S& s) { return static_cast<bool>(s.d->v_nota_entrada_fechado); },
     {{gValorDesconto, A::Desliga}, {gTipoDesconto, A::Desliga}}},
    {16, [](const S& s) { return E16(s) && !s.d->v_nota_entrada_fechado; },
     {{gNotas, A::Liga}, {gModalidadeExclui, A::Liga}, {gPaginaOcorrencias, A::Liga}, {gOcorrencias, A::Liga}}},

    // A forecast being changed: only "Outras Despesas" (and, registering a contract, invoices and
    // contracts) may be chosen.
    {17, E17,
     {{gVencimentos, A::LigaJanela}, {gValor, A::LigaJanela}, {gNumero, A::LigaJanela}, {gEspecie, A::LigaJanela},
      {gNotas, A::Liga}, {gCusto, A::Liga}, {gOrigem, A::Liga}, {gAvulsos, A::Desliga}, {gItem3, A::Liga}}},
    {17, [](const S& s) { return E17(s) && s.contrato; }, {{gItem0, A::Liga}, {gItem1, A::Liga}}},

    {18, [](const S& s) { return s.origem == 'T' || (s.origem == 'P' && s.contrato); },
     {{gNovo, A::Oculta}, {gNovo, A::Desliga}, {gBarra, A::FechaBarra}, {gMenuNovo, A::Oculta},
      {gMenuNovo, A::Desliga}, {gMenuNovo, A::SemAtalho}}},

    {19, [](const S& s) { return s.origem == 'M'; }, {{gEmpresa, A::Desliga}, {gFornecedor, A::Desliga}}},

    {20, [](const S&) { return true; }, {{gCores, A::Cor}}},

    {21, [](const S& s) { return s.capitalGiro; },
     {{gPaineisCapitalGiro, A::PaineisLeitura}, {gVencimento, A::ModoEdicao}, {gVencimentoOriginal, A::ModoLeitura}}},
};

// Gives 0 for a field that is absent as well as for an empty one, so the comparisons with letters
// simply fail.
char Letra(const TField* f) {
    const std::string texto = f ? f->AsString() : "";
    return texto.empty() ? 0 : texto[0];
}

// Spaces around the stored setting are ignored, but the rest has to match exactly, upper and lower
// case included.
bool Configuracao(const char* coluna, const char* valor) {
    return Trim(RetornaConfiguracao(coluna).AsString()) == valor;
}

// Takes a snapshot of the title, the settings, the browser and the database for one step of the
// rules. It runs two queries, so it is called once per AplicaRegras and not once per rule.
TSituacao Situacao(const D& d) {
    TQuery& t = *d.MainTable;
    TF_Titulo_Pagar* lista = d.Lista();
    // Starts with everything false or zero. The blocks below may be skipped, when there is no
    // browser or no stored title, and what they would have set then reads as "no".
    TSituacao s{};
    s.d = &d;
    s.insere = t.Active() && t.State() == dsInsert;
    s.altera = t.Active() && t.State() == dsEdit;
    s.origem = Letra(t.FindField("ORIGEM"));
    s.situacao = Letra(t.FindField("SITUACAO_APROVACAO"));
    s.aprovacaoPagamento = Configuracao("APROVACAO_PAGAMENTO", "1");
    s.metodoC = Configuracao("CALCULO_FATURAMENTO", "METODO_C");
    // FindField gives null for a field the query does not have, where FieldByName would raise an
    // error, so each result is tested before use. Being integrated takes both an integration date
    // and a record number other than zero.
    const TField* integracao = t.FindField("DATA_INTEGRACAO");
    const TField* recno = t.FindField("NUMERO_RECNO_DATAFLEX");
    s.integrado = integracao && !integracao->IsNull() && recno && Numero(recno->AsVariant()) != 0;
    if (lista) {
        s.contrato = lista->v_CadastroContrato;
        s.titulo = lista->titulo;
        s.capitalGiro = lista->vCapitalGiro;
        s.listaVisivel = lista->Visible();
        TQuery& bloqueio = *lista->Q_BloqueiaAlteracaoTitulo;
        // Reads the permission only from a query that is open and has a row; a closed or empty one
        // counts as no permission to change an approved title.
        s.alteraTituloPagar = bloqueio.Active() && !bloqueio.IsEmpty() && Numero(bloqueio.Fields()[0]->AsVariant()) != 0;
    }
    // Payments are known from the dialog's own Q_Baixa, so it has to be open before rule 7 runs; a
    // closed query counts as no payments.
    s.historico = d.Q_Baixa->Active() && !d.Q_Baixa->IsEmpty();
    const TField* tributacao = t.FindField("SEQUENCIAL_TRIBUTACAO_ENTRADA");
    s.tributacao = tributacao && !tributacao->IsNull();

    TQuery funcionario;
    funcionario.SetDatabaseName("Data_Base");
    funcionario.SQL.SetText("SELECT /*PRG #4044*/ NVL(ALTERAR_DISTRIBUICAO, 0) FROM VORNA_RH.FUNCIONARIO WHERE USERNAME = USER");
    funcionario.Open();
    // No row for the current user gives -1, which is kept apart from 0. A row whose column is null
    // gives 0 through the NVL.
    s.distribuicao = funcionario.IsEmpty() ? -1 : (Numero(funcionario.Fields()[0]->AsVariant()) != 0 ? 1 : 0);

    TQuery gravado;
    gravado.SetDatabaseName("Data_Base");
    // Goes to the stored row because the dataset may already hold changes the user has not saved.
    // Truncating both dates counts calendar days whatever the hour: an original due date of
    // tomorrow gives 1, which rule 6 treats as too near and locks the local, while the day after
    // gives 2 and opens it.
    gravado.SQL.SetText(
        "SELECT /*PRG #4044*/ TRUNC(DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE) DIAS, NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO\r\n"
        "  FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    gravado.ParamByName("CHAVE").SetAsVariant(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    gravado.Open();
    // A title being inserted has no stored row, so the three values keep their zeros.
    if (!gravado.IsEmpty()) {
        s.recnoGravado = !gravado.FieldByName("NUMERO_RECNO_DATAFLEX")->IsNull();
        s.diasVencimento = gravado.FieldByName("DIAS")->AsFloat();
        s.situacaoGravada = Letra(gravado.FieldByName("SITUACAO_APROVACAO"));
    }
    return s;
}

// A name that is missing, or that belongs to something other than a control, stops with its name
// in the message. A component renamed in the form but not in kGrupos is thus noticed when a rule
// first uses it.
TControl* Controle(D& d, const char* nome) {
    auto* c = dynamic_cast<TControl*>(d.FindComponent(nome));
    if (!c) throw Exception(std::string("Controle ") + nome + " ausente do detalhe do título a pagar");
    return c;
}

// Kept apart from Controle because a menu item is a component but not a TControl, and the cast
// there would reject it.
TMenuItem* ItemMenu(D& d, const char* nome) {
    auto* m = dynamic_cast<TMenuItem*>(d.FindComponent(nome));
    if (!m) throw Exception(std::string("Item de menu ") + nome + " ausente do detalhe do título a pagar");
    return m;
}

// Reaches the whole group: editors, other controls, menu items and origin items. The origin items
// are switched one by one, so the radio group as a whole keeps the state it had.
void Habilita(D& d, const TGrupo& g, bool liga) {
    for (const char* nome : g.editores) Controle(d, nome)->SetEnabled(liga);
    for (const char* nome : g.outros) Controle(d, nome)->SetEnabled(liga);
    for (const char* nome : g.menus) ItemMenu(d, nome)->Enabled = liga;
    // An index past the end of the list is skipped instead of failing, since the number of items
    // depends on the modules in use.
    for (int i : g.itens)
        if (i < d.RG_Origem->Items.Count()) d.RG_Origem->Buttons(i)->SetEnabled(liga);
    // IndexOf gives -1 when the list has no such origin, and there is then nothing to switch.
    if (g.origem)
        if (const int i = d.RG_Origem->Values.IndexOf(g.origem); i >= 0) d.RG_Origem->Buttons(i)->SetEnabled(liga);
}

// Reaches the editors alone; the look-up button of the same group keeps its state, so a rule that
// has to stop it must disable the group too.
void Escrita(D& d, const TGrupo& g, bool escreve) {
    for (const char* nome : g.editores) Controle(d, nome)->SetReadOnly(!escreve);
}

// With `cor` set the other editors of the group keep their colour; otherwise all of them are
// painted.
void Pinta(D& d, const TGrupo& g, TColor cor) {
    if (g.cor) Controle(d, g.cor)->Color = cor;
    else
        for (const char* nome : g.editores) Controle(d, nome)->Color = cor;
}

void Visibilidade(D& d, const TGrupo& g, bool visivel) {
    for (const char* nome : g.outros) {
        TControl* c = Controle(d, nome);
        // A page is hidden by its tab, through TabVisible; its own visibility is managed by the
        // page control. Editors are not touched here, so Mostra and Oculta suit groups made of
        // other controls or menu items.
        if (auto* pagina = dynamic_cast<TTabSheet*>(c)) pagina->TabVisible = visivel;
        else c->SetVisible(visivel);
    }
    for (const char* nome : g.menus) ItemMenu(d, nome)->Visible = visivel;
}

// Controls that cannot hold others are passed over, so the function given receives window controls
// alone.
void Paineis(D& d, const TGrupo& g, const std::function<void(TWinControl*)>& faz) {
    for (const char* nome : g.outros)
        if (auto* painel = dynamic_cast<TWinControl*>(Controle(d, nome))) faz(painel);
}

// Carries out one action on one group. The rules come through here, and RG_OrigemClick calls it
// directly for the company.
void Aplica(D& d, G grupo, A acao) {
    const TGrupo& g = kGrupos[grupo];
    // This group stands for the dialog's `altera_distribuicao` flag: Liga sets it, any other
    // action clears it. AtivaDesativaControle reads the flag later and then spares the cost
    // buttons, so rule 3 has to run first.
    if (grupo == gAlteraDistribuicao) {
        d.altera_distribuicao = acao == A::Liga;
        return;
    }
    switch (acao) {
        case A::Liga: Habilita(d, g, true); break;
        case A::Desliga: Habilita(d, g, false); break;
        case A::LigaJanela: Habilita(d, g, true); Pinta(d, g, clWindow); break;
        case A::DesligaMenu: Habilita(d, g, false); Pinta(d, g, clMenu); break;
        case A::DesligaFace: Habilita(d, g, false); Pinta(d, g, clBtnFace); break;
        case A::Escreve: Escrita(d, g, true); break;
        case A::Le: Escrita(d, g, false); break;
        case A::LigaEscreve: Habilita(d, g, true); Escrita(d, g, true); break;
        case A::DesligaLe: Habilita(d, g, false); Escrita(d, g, false); break;
        // Turns into one of two other actions according to the setting, so the call goes one level
        // deeper and no further.
        case A::Replicacao: Aplica(d, grupo, Configuracao("UTILIZA_REPLICACAO_DADOS", "1") ? A::DesligaLe : A::LigaEscreve); break;
        case A::Mostra: Visibilidade(d, g, true); break;
        case A::Oculta: Visibilidade(d, g, false); break;
        case A::Cor:
            for (const char* nome : g.editores) {
                TControl* c = Controle(d, nome);
                // The colour follows the enabled state at this moment; enabling or disabling an
                // editor afterwards leaves it in the wrong colour until it is painted again.
                c->Color = c->Enabled() ? clWindow : clBtnFace;
            }
            break;
        case A::SemAtalho:
            for (const char* nome : g.menus) ItemMenu(d, nome)->ShortCut = scNone;
            break;
        // Acts on every control in the panels, including those that other groups name, so whatever
        // is to stay usable must be enabled in a later step.
        case A::Trava: Paineis(d, g, [](TWinControl* p) { HabilitaControles(p, false); }); break;
        case A::PaineisLeitura: Paineis(d, g, [](TWinControl* p) { ModoEdicaoControles(p, 0); }); break;
        case A::ModoEdicao:
            for (const char* nome : g.editores) ModoEdicaoControle(Controle(d, nome), 1);
            break;
        case A::ModoLeitura:
            for (const char* nome : g.editores) ModoEdicaoControle(Controle(d, nome), 0);
            break;
        case A::FechaBarra:
            // Fixed positions for the buttons that remain once "B_Novo" is hidden. Nothing here
            // moves them back when it is shown again.
            d.B_Grava->Left = 0;
            d.B_Sair->Left = 76;
            d.b_parcela->Left = 160;
            break;
    }
}

// The rules numbered from `de` to `ate`, in the table's order, each on the situation as it
// stands when it runs.
void AplicaRegras(D& d, int de, int ate) {
    // Without an open title there is no state to judge by, so the controls stay as they are.
    if (!d.MainTable || !d.MainTable->Active()) return;
    // Read once, before the first rule. A rule that changes a control does not change this
    // snapshot; only the conditions that look through `s.d` see it.
    const TSituacao s = Situacao(d);
    for (const TRegra& r : kRegras)
        if (r.regra >= de && r.regra <= ate && r.quando(s))
            for (const TPasso& p : r.passos) Aplica(d, p.grupo, p.acao);
}

// Also true when the title is closed or its query lacks the field, so a missing CONTRATO_CAMBIO
// does not hide the contract.
bool ContratoCambioZero(const D& d) {
    const TQuery* t = d.MainTable;
    const TField* f = t && t->Active() ? t->FindField("CONTRATO_CAMBIO") : nullptr;
    return !f || Numero(f->AsVariant()) == 0;
}

// Clears the link held by the title itself. Both statements name their parameter alike, which lets
// DesvinculaNotas run them in one loop.
constexpr const char* kDesvinculaTitulo =
    "UPDATE /*PRG #4044*/ VORNA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL\r\n"
    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
constexpr const char* kExcluiVencimentosNota =
    "DELETE /*PRG #4044*/ FROM VORNA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

}  // namespace

// Fills the radio group and attaches its four handlers. Both lists are emptied first, so a second
// call does not double the items.
void TF_Titulo_Pagar_Detalhe::MontaOrigens() {
    const bool academico = Numero(RetornaConfiguracao("utiliza_academico")) == 1;
    RG_Origem->Items.Clear();
    RG_Origem->Values.Clear();
    for (const TOrigem& o : kOrigens) {
        // Skips caption and value together. Items and Values have to stay the same length, because
        // an index into one is used on the other, as when RG_OrigemClick restores the earlier
        // origin.
        if (std::string(o.valor) == "C" && !academico) continue;
        RG_Origem->Items.Add(o.caption);
        RG_Origem->Values.Add(o.valor);
    }
    RG_Origem->SetDataField(RG_Origem->DataField());   // the item of the current value, in the new list
    RG_Origem->OnEnter = [this](TObject* s) { RG_OrigemEnter(s); };
    RG_Origem->OnChange = [this](TObject* s) { RG_OrigemChange(s); };
    RG_Origem->OnClick = [this](TObject* s) { RG_OrigemClick(s); };
    RG_Origem->OnExit = [this](TObject* s) { RG_OrigemExit(s); };
}

// The steps of the show, each a range of rule numbers. They are separate methods so that other
// work can happen between them, and each one reads the situation afresh.
void TF_Titulo_Pagar_Detalhe::RegrasAprovacao() { AplicaRegras(*this, 1, 3); }
void TF_Titulo_Pagar_Detalhe::RegraIntegrado() { AplicaRegras(*this, 4, 4); }
// Belongs after rule 4 and before rule 5: it sets the local and supplier editors that rules 5 and
// 6 may open again.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() { AplicaRegras(*this, kAtivaDesativa, kAtivaDesativa); }
void TF_Titulo_Pagar_Detalhe::RegrasFaturamento() { AplicaRegras(*this, 5, 6); }
// Comes after AtivaDesativaControle, because rule 7 acts only on a currency editor that is still
// enabled at that point.
void TF_Titulo_Pagar_Detalhe::RegrasMoedaEmpresa() { AplicaRegras(*this, 7, 8); }
void TF_Titulo_Pagar_Detalhe::RegrasOrigem() { AplicaRegras(*this, 9, 11); }
// Ends with rule 16, whose lock covers whole panels and therefore overrides what rules 12 to 15
// left there.
void TF_Titulo_Pagar_Detalhe::RegrasAdiantamento() { AplicaRegras(*this, 12, 16); }
// Opens controls for a forecast that the lock of rule 16 may just have closed, so in the show it
// belongs after RegrasAdiantamento.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() { AplicaRegras(*this, 17, 17); }
// Goes last, since rule 20 colours the editors by the state all the other steps left.
void TF_Titulo_Pagar_Detalhe::RegrasFinais() { AplicaRegras(*this, 18, 21); }
// Rule 14 on its own, for use outside the show; there it runs as part of RegrasAdiantamento. It
// needs the browser visible and a title of origin 'D' or 'P', and does nothing otherwise.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() { AplicaRegras(*this, 14, 14); }

// ---------------------------------------------------------------- the origin radio group

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(TObject*) { oldOrigem = RG_Origem->ItemIndex(); }

// Matches what is visible to the origin now selected, using the group's value and not the stored
// field. It shows or hides but enables nothing; that is left to the rules.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(TObject*) {
    const std::string valor = RG_Origem->Value();
    TabSheet6->TabVisible = valor == "M" || valor == "T" || valor == "A";
    // The contract appears for "T", and for a forecast when the browser is registering contracts,
    // in both cases only while CONTRATO_CAMBIO is zero. Without a browser it stays hidden.
    const bool contrato = Lista() && (valor == "T" || (valor == "P" && Lista()->v_CadastroContrato)) && ContratoCambioZero(*this);
    for (TControl* c : {static_cast<TControl*>(Label40), static_cast<TControl*>(DBEdit18), static_cast<TControl*>(B_Contrato)})
        c->SetVisible(contrato);
    const bool documento = valor == "C";
    for (TControl* c : {static_cast<TControl*>(lblDocumento), static_cast<TControl*>(dbdtDocumento),
                        static_cast<TControl*>(b_Matricula)})
        c->SetVisible(documento);
    if (!documento) return;
    // The positions are set each time the enrolment controls are shown, so the edit, its label and
    // its button line up in one row whatever the form's layout had.
    dbdtDocumento->Left = 622;
    dbdtDocumento->Top = 100;
    lblDocumento->Left = 565;
    lblDocumento->Top = 104;
    b_Matricula->Left = 698;
    b_Matricula->Top = 99;
}

// The group also reports a click when it follows its field (the browser moving to another title,
// the instalments reopening it on the last one, a program writing ORIGEM): only a choice made in
// the showing dialog, by the user or by the code below, is answered.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(TObject*) {
    // Answers a choice in three stages: adjusts the company and the invoice page, suggests the
    // collection place, and then, if the new origin takes no invoices but the title still has
    // some, asks whether to delete them or go back.
    if (RG_Origem->FollowingField() || !Visible() || !MainTable || !MainTable->Active()) return;
    const int indice = RG_Origem->ItemIndex();
    // Invoices, contracts and advances belong to the company of their documents.
    const bool nota = indice >= 0 && indice <= 2;
    TabSheet6->TabVisible = nota;
    // May be overruled two lines down: in edit mode the replication setting decides instead, so
    // the company can be open even for an invoice title.
    DBEdit20->SetEnabled(!nota);
    if (indice == 0 && Editando()) MainTable->FieldByName("ORIGEM")->SetAsString("M");
    if (MainTable->State() == dsEdit) Aplica(*this, gEmpresa, A::Replicacao);
    // Painted here, after the enabled states are final for this click, because rule 20 does not
    // run again at this point.
    DBEdit2->Color = DBEdit2->Enabled() ? clWindow : clBtnFace;
    DBEdit20->Color = DBEdit20->Enabled() ? clWindow : clBtnFace;
    SugereLocalCobranca();
    // Goes on to the question only for items from 3 up and with linked invoices loaded. No
    // selection, index -1, also ends here. The flag stops the click caused by the restoring below
    // from asking the same question a second time.
    if (indice <= 2 || restaurandoOrigem_ || !Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    if (MessageDlg("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", mtWarning, {mbYes, mbNo}) ==
        mrYes) {
        // The links are removed before the invoices are reopened; in the other order the page
        // would still list the deleted ones.
        DesvinculaNotas();
        AbreNotaEntrada();
        return;
    }
    // Stays set until the method ends, on whichever path, and so covers everything that puts the
    // earlier origin back.
    const TScopedFlag restaurando(restaurandoOrigem_);
    // `oldOrigem` was noted when the group got the focus and is -1 if nothing was selected, hence
    // the range test. Going from item 4 to item 6 and answering no puts Values[4], "P", back into
    // ORIGEM and then selects item 4 again.
    if (oldOrigem >= 0 && oldOrigem < RG_Origem->Values.Count() && Editando())
        MainTable->FieldByName("ORIGEM")->SetAsString(RG_Origem->Values[oldOrigem]);
    RG_Origem->SetItemIndex(oldOrigem);
    if (RG_Origem->CanFocus()) RG_Origem->SetFocus();
}

// The title's link to its invoice and its invoices' due-date rows go together, at once and
// outside the title's cached updates: a failure leaves both as they were and goes on.
void TF_Titulo_Pagar_Detalhe::DesvinculaNotas() {
    // The key is read once, before the work unit starts, and serves both statements.
    const Variant chave = MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The work unit is opened on the query's own database, so both statements belong to it.
    TWorkUnit unidade(q.Database(), "DESVINCULA_NOTAS_TITULO_PAGAR");
    for (const char* sql : {kDesvinculaTitulo, kExcluiVencimentosNota}) {
        q.SQL.SetText(sql);
        q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsVariant(chave);
        q.ExecSQL();
    }
    // Reached only when both statements succeeded. An exception in either one leaves the method
    // before this, with the unit not completed.
    unidade.Complete();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(TObject*) {
    // Leads the user on to the contract, which a "T" title needs. CanFocus skips it while the edit
    // is hidden or disabled, as the rules may have left it.
    if (RG_Origem->Value() == "T" && ContratoCambioZero(*this) && DBEdit18->CanFocus()) DBEdit18->SetFocus();
}

}  // namespace vorna
