/*
 * Builds a twelve-page assistant for one return of goods and moves the user between its pages.
 * ShowModal takes the return from the open returns screen, FormShow picks the first page, and from
 * then on the back and advance handlers choose the next page from the kind of return
 * (tipo_operacao) and whether it is a full one (parcial_integral). The step handlers open a page's
 * advance button once their work has ended. A conclude button shares its handler with the advance
 * button and is told apart by its caption. Leaving records the outcome in the return's context and
 * in ModalResult.
 */
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

#include <algorithm>
#include <vector>

#include "frame/NumEdit.h"
#include "frame/U_Funcoes.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna {

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

// Every living assistant, oldest first.
std::vector<TF_DevolucaoMercadoriaAssistente*>& Vivos() {
    // Built at the first assistant, after the library loaded, so an ordinary static would be
    // destroyed before the unload destroys the forms left open (a receivable list shown without
    // the modal flag holds one): kept to the end of the process instead.
    static auto* vivos = new std::vector<TF_DevolucaoMercadoriaAssistente*>();
    return *vivos;
}

constexpr const char* kAvancar = "&Avançar >";
// Works as state as well as text: Concluir() compares a button's caption with this constant, so a
// caption spelled in any other way makes the button advance.
constexpr const char* kConcluir = "&Concluir";
constexpr const char* kCancelamento = "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";
constexpr const char* kSemTelaDevolucao =
    "O assistente de devolução precisa da tela de devolução de mercadorias (F_DevolucaoMercadoria) aberta: "
    "é dela que vem a devolução a processar.";

// A page: its text lines, the caption of its advance (or conclude) button and whether it has a
// back button. Every page has a cancel button.
struct TPaginaAssistente {
    // Given to the notebook as the page's name; navigation goes by index and not by this name.
    const char* nome;
    // Entries not filled in are null, and the loop that makes the labels stops at the first null.
    // Page 0 fills all four, so there the array's end is what stops the loop.
    const char* linhas[4];
    const char* avancar;
    // False for page 6 alone, so B_Voltar[6] stays nullptr and must not be used by a transition.
    bool voltar;
};

// The position in this table is the page number used throughout the class, so an entry inserted or
// moved shifts every number in the handlers. The advance captions are starting values: pages 0, 1,
// 4, 5 and 11 get theirs set again as the assistant runs.
const TPaginaAssistente kPaginasAssistente[TF_DevolucaoMercadoriaAssistente::kPaginas] = {
    {"Atualizacao",
     {"Clique no Botão Atualiza Pedido Devolvido para atualizar", "os Valores de Desconto e quantidade devolvida no ",
      "Pedido que está sendo devolvido.", "Clique em Avançar  para continuar, e Cancelar para encerrar."},
     kAvancar, true},
    {"Instrucao", {"Clique no Botão Instrução para realizar o a Concessão de ", "Abatimento."}, kConcluir, true},
    {"InstrucaoIntegral", {"Clique no Botão Instrução para realizar o a Devolução ", "Integral."}, kAvancar, true},
    {"BaixaTitulo", {"Clique no Botão Baixa Título para efetuar a Baixa do(s) ", "Título(s)."}, kConcluir, true},
    {"Pedido", {"Clique no Botão Gerar Pedido para Gerar um Novo Pedido", "para os produtos devolvidos."}, kAvancar, true},
    {"InstrucaoDesejada", {"Clique no Botão Instrução para realizar a Instrução desejada."}, kConcluir, true},
    {"Motivo", {"Informe o motivo da Devolução:"}, "&Avançar>", false},
    {"TituloReceber", {"Clique no botão abaixo para lançar o Título a Receber:"}, kConcluir, true},
    {"ProdutosExpedidos",
     {"Se desejar tranportar os Produtos Expedidos do Pedido", "Devolvido para o Pedido a ser Refaturado, clique no",
      "botão abaixo."},
     kAvancar, true},
    {"InstrucaoTituloPagar",
     {"Clique no Botão Instrução para realizar a Concessão de ", "Abatimento, ou no Botão Titulo Pagar para fazer um ",
      "lançamento no valor do desconto."},
     kConcluir, true},
    {"PedidoAbatimento", {"Informe o Pedido de Venda para Abatimento:"}, kAvancar, true},
    {"Refaturamento", {}, kAvancar, true},
};

// Pages whose advance button waits for the page's step.
constexpr int kAvancoAposPasso[] = {0, 3, 4, 6, 7, 9, 10};

// Pages 0, 1, 5 and 11 ask this before advancing, because the same button can either end the
// assistant or lead on.
bool Concluir(const TBitBtn* b) { return b->Caption() == kConcluir; }

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(TComponent* owner) : TForm(owner) {
    SetName("F_DevolucaoMercadoriaAssistente");
    SetCaption("Assistente - Devolução Mercadoria");
    CriaDados();
    CriaDevolucao();
    CriaPaginas();
    OnShow = [this](TObject* s) { FormShow(s); };
    Vivos().push_back(this);
    // Called directly, so the form is hidden before the test below reads whether the assistant
    // named by the global is visible.
    FormCreate(this);
    if (!F_DevolucaoMercadoriaAssistente || !F_DevolucaoMercadoriaAssistente->Visible())
        F_DevolucaoMercadoriaAssistente = this;
}

// The assistant leaves the list before a successor is picked, so it can't name itself. With A, B
// and C alive and C named, destroying C names B, while destroying A leaves C named.
TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
    auto& vivos = Vivos();
    vivos.erase(std::remove(vivos.begin(), vivos.end(), this), vivos.end());
    if (F_DevolucaoMercadoriaAssistente == this)
        F_DevolucaoMercadoriaAssistente = vivos.empty() ? nullptr : vivos.back();
}

void TF_DevolucaoMercadoriaAssistente::FormCreate(TObject*) { SetVisible(false); }

// Makes the pages and their navigation buttons from the table, then adds by hand what single pages
// need. The form owns every component, while the page passed as parent decides where it shows.
void TF_DevolucaoMercadoriaAssistente::CriaPaginas() {
    Notebook1 = CreateComponent<TNotebook>(this, "Notebook1", this);
    // All navigation buttons share the row at 200; the action buttons made further down start from
    // this same helper and are then moved up.
    auto botao = [this](TPage* pagina, const std::string& nome, const char* caption, int left) {
        auto* b = CreateComponent<TBitBtn>(this, nome, pagina);
        b->SetCaption(caption);
        b->Left = left;
        b->Top = 200;
        return b;
    };
    for (int p = 0; p < kPaginas; ++p) {
        const TPaginaAssistente& def = kPaginasAssistente[p];
        // Pages are added in table order, which makes the notebook's index equal to p; VaiPara and
        // Pages(p) rely on that.
        TPage* pagina = Notebook1->AddPage(def.nome);
        int topo = 16;
        for (const char* linha : def.linhas) {
            if (!linha) break;
            // topo grows by 16 a line, so topo / 16 numbers the lines from 1: the four lines of
            // page 0 become Label0_1 to Label0_4.
            auto* l = CreateComponent<TLabel>(this, "Label" + std::to_string(p) + "_" + std::to_string(topo / 16), pagina);
            l->SetCaption(linha);
            l->Top = topo;
            topo += 16;
        }
        // The page's own buttons come first in the tab order, so a page opens on them.
        const std::string n = std::to_string(p);
        if (def.voltar) {
            B_Voltar[p] = botao(pagina, "B_Voltar" + n, "< &Voltar", 96);
            // The page number is captured by value, since p changes with the loop and is gone when
            // the button is clicked.
            B_Voltar[p]->OnClick = [this, p](TObject*) { VoltarClick(p); };
        }
        B_Avancar[p] = botao(pagina, "B_Avancar" + n, def.avancar, 176);
        B_Avancar[p]->OnClick = [this, p](TObject*) { AvancarClick(p); };
        B_Cancelar[p] = botao(pagina, "B_Cancelar" + n, "&Cancelar", 272);
        B_Cancelar[p]->OnClick = [this, p](TObject*) { CancelarClick(p); };
    }
    // Pages 1, 2 and 5 also wait for their step, but the transitions that lead forward to them do
    // the disabling. Pages 8 and 11 can be passed without running anything.
    for (int p : kAvancoAposPasso) B_Avancar[p]->SetEnabled(false);

    // Takes the handler as a pointer to member, so that one handler can serve buttons on several
    // pages.
    auto acao = [this, &botao](int p, const char* nome, const char* caption, void (TF_DevolucaoMercadoriaAssistente::*h)(TObject*)) {
        TBitBtn* b = botao(Notebook1->Pages(p), nome, caption, 96);
        b->Top = 120;
        b->OnClick = [this, h](TObject* s) { (this->*h)(s); };
        return b;
    };
    using A = TF_DevolucaoMercadoriaAssistente;
    B_AtualizaPedido = acao(0, "B_AtualizaPedido", "&Atualiza Pedido Devolvido", &A::B_AtualizaPedidoClick);
    // Pages 1, 5 and 9 share B_InstrucaoClick, which isn't told the page it was clicked on; that
    // is why Instrucao sets the buttons of all three when it ends.
    B_Instrucao1 = acao(1, "B_Instrucao1", "&Instrução", &A::B_InstrucaoClick);
    SpeedButton6 = acao(2, "SpeedButton6", "&Instrução", &A::SpeedButton6Click);
    B_BaixaTitulo = acao(3, "B_BaixaTitulo", "&Baixa Título", &A::B_BaixaTituloClick);
    b_Pedido = acao(4, "b_Pedido", "&Gerar Pedido", &A::b_PedidoClick);
    B_Instrucao5 = acao(5, "B_Instrucao5", "&Instrução", &A::B_InstrucaoClick);
    B_TituloReceber = acao(7, "B_TituloReceber", "&Título a Receber", &A::B_TituloReceberClick);
    B_ExportacaoProdutos = acao(8, "B_ExportacaoProdutos", "Exportação dos Produtos Expedidos", &A::B_ExportacaoProdutosClick);
    B_ExportacaoManual = acao(8, "B_ExportacaoManual", "Exportação dos Produtos - Manual", &A::B_ExportacaoManualClick);
    // Sits one row below the other export button. AvancarClick decides on leaving page 4 whether
    // it is visible.
    B_ExportacaoManual->Top = 152;
    B_Instrucao9 = acao(9, "B_Instrucao9", "&Instrução", &A::B_InstrucaoClick);
    B_TituloPagar = acao(9, "B_TituloPagar", "&Título Pagar", &A::B_TituloPagarClick);
    B_TituloPagar->Left = 224;

    // Page 6: the reason.
    TPage* motivo = Notebook1->Pages(6);
    Label_Motivo = CreateComponent<TLabel>(this, "Label_Motivo", motivo);
    Label_Motivo->SetCaption("Motivo");
    Label_Motivo->Top = 48;
    Edit_Motivo = CreateComponent<TNumEdit>(this, "Edit_Motivo", motivo);
    Edit_Motivo->Top = 64;
    Edit_Motivo->TabStop = true;
    Edit_Motivo->OnExit = [this](TObject* s) { Edit_MotivoExit(s); };
    Edit_Motivo->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { Edit_MotivoKeyDown(s, k, sh); };
    // The reason's search and register buttons on its line, then the reason's name.
    b_motivo = CreateComponent<TSpeedButton>(this, "b_motivo", motivo);
    b_motivo->OnClick = [this](TObject* s) { b_motivoClick(s); };
    b_motivo->Left = 112;
    b_motivo->Top = 64;
    b_cadastro_motivo = CreateComponent<TSpeedButton>(this, "b_cadastro_motivo", motivo);
    b_cadastro_motivo->OnClick = [this](TObject* s) { b_cadastro_motivoClick(s); };
    b_cadastro_motivo->Left = 138;
    b_cadastro_motivo->Top = 64;
    Lb_Motivo = CreateComponent<TLabel>(this, "Lb_Motivo", motivo);
    Lb_Motivo->Top = 67;
    Lb_Motivo->Left = 168;

    // Page 10: the rebate order, filled by its search.
    TPage* abatimento = Notebook1->Pages(10);
    Label_PedidoAbatimento = CreateComponent<TLabel>(this, "Label_PedidoAbatimento", abatimento);
    Label_PedidoAbatimento->SetCaption("Pedido");
    Label_PedidoAbatimento->Top = 48;
    Edit_PedidoAbatimento = CreateComponent<TNumEdit>(this, "Edit_PedidoAbatimento", abatimento);
    Edit_PedidoAbatimento->Top = 64;
    Edit_PedidoAbatimento->TabStop = true;
    // The field can't be typed in: its number comes from the search, or is the 0 that FormShow
    // puts there.
    Edit_PedidoAbatimento->SetReadOnly(true);
    Edit_PedidoAbatimento->OnExit = [this](TObject* s) { Edit_PedidoAbatimentoExit(s); };
    Edit_PedidoAbatimento->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) {
        Edit_PedidoAbatimentoKeyDown(s, k, sh);
    };
    b_pedido_abatimento = CreateComponent<TSpeedButton>(this, "b_pedido_abatimento", abatimento);
    b_pedido_abatimento->OnClick = [this](TObject* s) { b_pedido_abatimentoClick(s); };
    b_pedido_abatimento->Left = 112;
    b_pedido_abatimento->Top = 64;

    // Page 11: what the re-billing goes on with.
    RadioGroup1 = CreateComponent<TRadioGroup>(this, "RadioGroup1", Notebook1->Pages(11));
    // The order of the two items matters, as EscolhaRefaturamento reads index 0 as the instruction
    // and takes any other index as the payable title.
    RadioGroup1->Items.Add("Instrução");
    RadioGroup1->Items.Add("Título a Pagar");
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->Top = 16;
}

// Gives the return or raises, so a handler run on an assistant without one ends in a message
// instead of using a null pointer. The reference is to the host's own data, so writing through it
// changes what the returns screen sees.
ContextoDevolucao& TF_DevolucaoMercadoriaAssistente::Devolucao() const {
    if (!Contexto) throw Exception(kSemTelaDevolucao);
    return *Contexto;
}

TModalResult TF_DevolucaoMercadoriaAssistente::ShowModal() {
    TF_DevolucaoMercadoria* tela = TelaDevolucaoAberta();
    if (!tela) throw Exception(kSemTelaDevolucao);
    // Points into the returns screen, which therefore has to outlive this showing. It is taken
    // anew each time, as another screen may be open by then.
    Contexto = &tela->contexto;
    // The shown assistant holds the flag the receivable screens read.
    F_DevolucaoMercadoriaAssistente = this;
    // Returns mrOk after Conclui and mrCancel after CancelarClick.
    return TForm::ShowModal();
}

void TF_DevolucaoMercadoriaAssistente::FormShow(TObject*) {
    // Only a showing with a return starts the pages (ShowModal takes it first).
    if (!Contexto) return;
    ContextoDevolucao& c = *Contexto;
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // What an earlier showing left on the update and rebate pages starts again.
    B_AtualizaPedido->SetEnabled(true);
    B_Avancar[0]->SetCaption(kAvancar);
    B_Avancar[0]->SetEnabled(false);
    B_Cancelar[0]->SetEnabled(true);
    Edit_PedidoAbatimento->SetValue(0);
    B_Avancar[10]->SetEnabled(false);
    // Type 2 goes straight to the instruction on page 5, without a reason or an update, and has no
    // way back from there. The other types begin with the reason on page 6.
    if (c.tipo_operacao == 2) {
        VaiPara(5);
        B_Voltar[5]->SetEnabled(false);
        B_Avancar[5]->SetCaption(kConcluir);
        B_Avancar[5]->SetEnabled(false);
    } else {
        VaiPara(6);
        // Stays shut until Edit_MotivoExit accepts a reason code.
        B_Avancar[6]->SetEnabled(false);
    }
    B_Voltar[0]->SetEnabled(false);
    c.marca_assistente = 1;
}

// Changes the page and nothing else. The buttons keep the state of the last visit, so a caller
// that needs another state sets it as well.
void TF_DevolucaoMercadoriaAssistente::VaiPara(int pagina) { Notebook1->SetPageIndex(pagina); }

void TF_DevolucaoMercadoriaAssistente::Conclui() {
    Devolucao().assistente_concluido = true;
    // Setting ModalResult doesn't leave the running handler; the modal loop ends after it returns,
    // so statements after a call to Conclui still run.
    ModalResult = mrOk;
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(int pagina) {
    // Page 6 closes without the question. On the other pages, an answer other than Yes leaves the
    // assistant open with nothing changed.
    if (pagina != 6 && MessageDlg(kCancelamento, mtWarning, {mbYes, mbNo}) != mrYes) return;
    ContextoDevolucao& c = Devolucao();
    // The count is taken once, before the first removal, so three items allow at most three calls;
    // an emptied list stops the loop sooner. A missing or closed list is skipped.
    if (TClientDataSet* itens = c.itens_devolucao; itens && itens->Active())
        // The host takes one item out per call; a call that takes none ends the loop.
        for (int restantes = itens->RecordCount(); restantes > 0 && !itens->IsEmpty(); --restantes)
            c.RemoveItemDevolucao();
    c.assistente_concluido = false;
    ModalResult = mrCancel;
}

void TF_DevolucaoMercadoriaAssistente::VoltarClick(int pagina) {
    const ContextoDevolucao& c = Devolucao();
    const int tipo = c.tipo_operacao;
    const bool integral = c.parcial_integral == 1;
    // Most branches only change the page, so the target shows the buttons as they were left. Going
    // back to page 0 after a successful update thus finds the update button disabled and the
    // advance button enabled, and the return isn't recorded twice.
    switch (pagina) {
        case 0:
        case 10: VaiPara(6); break;
        case 1:
        case 5:
        case 9:
            // Type 1 came through the choice on page 11, the types named below from the update
            // page. Type 2 matches neither branch and stays where it is.
            if (tipo == 1) VaiPara(11);
            else if (tipo == 0 || tipo == 3 || tipo == 4 || tipo == 6 || tipo == 7 || tipo == 8) VaiPara(0);
            break;
        case 2:
            if (tipo == 1 && integral) VaiPara(4);
            else if (tipo == 0 && integral) VaiPara(0);
            break;
        case 3: VaiPara(2); break;
        case 4:
            if (tipo == 1) VaiPara(0);
            break;
        case 7:
            // The advance button is shut again, so the instruction step has to be run once more
            // before page 7 can be reached.
            VaiPara(1);
            B_Voltar[1]->SetEnabled(true);
            B_Avancar[1]->SetEnabled(false);
            break;
        case 8:
            // Page 8 lies behind the order step, so page 4 comes back with that step counted as
            // done: advancing is open and going back is shut.
            VaiPara(4);
            B_Voltar[4]->SetEnabled(false);
            B_Avancar[4]->SetEnabled(true);
            break;
        case 11: VaiPara(8); break;
        default: break;
    }
}

void TF_DevolucaoMercadoriaAssistente::AvancarClick(int pagina) {
    const ContextoDevolucao& c = Devolucao();
    const int tipo = c.tipo_operacao;
    const bool integral = c.parcial_integral == 1;
    switch (pagina) {
        case 0: ProximaAposAtualizacao(); break;
        case 1:
            // The caption was set on entry: type 4 gets the advance caption and goes on to the
            // receivable title on page 7, while the other routes get the conclude caption and end
            // here.
            if (Concluir(B_Avancar[1])) return Conclui();
            VaiPara(7);
            B_Avancar[7]->SetEnabled(false);
            break;
        case 2:
            VaiPara(3);
            B_Voltar[3]->SetEnabled(true);
            B_Avancar[3]->SetEnabled(false);
            break;
        case 3:
        case 7:
        case 9: Conclui(); break;
        case 4:
            VaiPara(8);
            // Decided on every move from page 4 to page 8, from the configuration value read at
            // that moment.
            B_ExportacaoManual->SetVisible(VarToStr(RetornaConfiguracao("CALCULO_FATURAMENTO")) == "METODO_E");
            break;
        case 5:
            if (Concluir(B_Avancar[5])) return Conclui();
            VaiPara(4);
            B_Voltar[4]->SetEnabled(true);
            B_Avancar[4]->SetEnabled(false);
            break;
        case 6:
            // Type 8 has to name its rebate order on page 10 before the update, because the update
            // sends that order to the database. Types 2 and 5 don't move from here.
            if (tipo == 8) {
                VaiPara(10);
                B_Avancar[10]->SetEnabled(false);
                B_Voltar[10]->SetEnabled(true);
                B_Cancelar[10]->SetEnabled(true);
            } else if (tipo != 2 && tipo != 5) {
                VaiPara(0);
                B_Voltar[0]->SetEnabled(true);
                B_Avancar[0]->SetEnabled(false);
            }
            break;
        case 8:
            // Type 1 chooses between instruction and payable title, a full return of type 0 goes
            // to the full-return instruction, and type 7 ends with an instruction. Any other case
            // stays on page 8.
            if (tipo == 1) {
                VaiPara(11);
                for (TBitBtn* b : {B_Voltar[11], B_Avancar[11], B_Cancelar[11]}) b->SetEnabled(true);
            } else if (tipo == 0 && integral) {
                VaiPara(2);
                B_Voltar[2]->SetEnabled(true);
                B_Avancar[2]->SetEnabled(false);
            } else if (tipo == 7) {
                VaiPara(1);
                B_Voltar[1]->SetEnabled(true);
                B_Avancar[1]->SetCaption(kConcluir);
                B_Avancar[1]->SetEnabled(false);
            }
            break;
        case 10:
            VaiPara(0);
            B_Voltar[0]->SetEnabled(true);
            B_Avancar[0]->SetEnabled(false);
            break;
        case 11: EscolhaRefaturamento(); break;
        default: break;
    }
}

void TF_DevolucaoMercadoriaAssistente::ProximaAposAtualizacao() {
    switch (Devolucao().tipo_operacao) {
        case 0:
        case 3:
            VaiPara(1);
            B_Voltar[1]->SetEnabled(true);
            B_Avancar[1]->SetCaption(kConcluir);
            B_Avancar[1]->SetEnabled(false);
            break;
        case 1:
            VaiPara(4);
            B_Voltar[4]->SetEnabled(true);
            B_Avancar[4]->SetCaption(kAvancar);
            B_Avancar[4]->SetEnabled(false);
            break;
        case 6:
            VaiPara(9);
            // Each of these two steps disables the other's button when it is used, so both are
            // enabled again on entry.
            B_Instrucao9->SetEnabled(true);
            B_TituloPagar->SetEnabled(true);
            break;
        case 4:
            // With category operation "B" a type 4 return needs no further page and ends right
            // after the update.
            if (OperacaoCategoriaDevolvida() == "B") return Conclui();
            // Page 1 then leads on to the receivable title.
            VaiPara(1);
            B_Voltar[1]->SetEnabled(true);
            B_Avancar[1]->SetCaption(kAvancar);
            B_Avancar[1]->SetEnabled(false);
            break;
        case 7:
            // Type 7 stays on page 0 and uses the button twice. The first click runs the payable
            // step; if a title was stored the caption becomes the conclude one and the next click
            // ends here, otherwise the next click runs the step again.
            if (Concluir(B_Avancar[0])) return Conclui();
            PassoTituloPagar(0);
            break;
        case 8:
            VaiPara(5);
            B_Voltar[5]->SetEnabled(true);
            B_Avancar[5]->SetCaption(kConcluir);
            B_Avancar[5]->SetEnabled(false);
            break;
        default: break;
    }
}

void TF_DevolucaoMercadoriaAssistente::EscolhaRefaturamento() {
    // True once the payable step on this page has stored a title and BotoesTituloPagar has changed
    // the caption.
    if (Concluir(B_Avancar[11])) {
        Conclui();
        // Lowers the mark that FormShow raised. It still runs because Conclui only requests the
        // close.
        Devolucao().marca_assistente = 0;
        return;
    }
    if (Devolucao().tipo_operacao != 1) return;
    if (RadioGroup1->ItemIndex() == 0) {
        VaiPara(1);
        B_Voltar[1]->SetEnabled(true);
        B_Avancar[1]->SetCaption(kConcluir);
        B_Avancar[1]->SetEnabled(false);
    } else {
        PassoTituloPagar(11);
    }
}

// The buttons a payable step leaves, by the page it ran on and whether it created a title.
void TF_DevolucaoMercadoriaAssistente::BotoesTituloPagar(int pagina, bool criado) {
    switch (pagina) {
        case 9:
            // A stored title shuts the way back, so the step can't be left as if it hadn't
            // happened; without one the user may go back.
            B_Voltar[9]->SetEnabled(!criado);
            B_Avancar[9]->SetEnabled(true);
            B_Cancelar[0]->SetEnabled(!criado);
            B_AtualizaPedido->SetEnabled(!criado);
            break;
        case 0:
            // The caption for the case without a title differs from kConcluir, and that is what
            // makes the next click run the payable step again.
            B_Avancar[0]->SetCaption(criado ? kConcluir : "&Avançar");
            B_Avancar[0]->SetEnabled(true);
            for (TBitBtn* b : {B_Voltar[0], B_Cancelar[0], B_AtualizaPedido}) b->SetEnabled(!criado);
            break;
        case 11:
            B_Avancar[11]->SetCaption(criado ? kConcluir : "&Avançar");
            B_Avancar[11]->SetEnabled(true);
            B_Voltar[11]->SetEnabled(!criado);
            B_Cancelar[11]->SetEnabled(true);
            break;
        default: break;
    }
}

}  // namespace vorna
