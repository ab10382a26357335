/*
 * Runs the screen on which a clerk picks an invoice, adjusts what came back and starts the return
 * assistant. Showing the form opens the invoice list, and each move in it copies the order's items
 * into a list in memory that the grid edits directly. The assistant button first checks the input
 * and fills contexto, then shows the assistant modally. Contexto is the state both sides share:
 * the outcome is read back from it, not from the modal result. Its row lists must exist before the
 * screen's controls are built on them.
 */
#include "host/api/HostDevolucao.h"

#include "host/api/HostComponentes.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna {

// Names the first screen created, not the latest: the constructor fills it only while it is null,
// and the destructor clears it only for the screen it names.
TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace {

// Zero in :EMPRESA or :LOCAL switches that filter off, because decode then compares the column
// with itself: 0 gives CODIGO_EMPRESA = CODIGO_EMPRESA, while 7 gives CODIGO_EMPRESA = 7. A row
// whose column is null fails the comparison even with zero. The three amounts are worked out as of
// :DATA_BASE, so that parameter must be set as well.
constexpr const char* kTituloAberto =
    "SELECT /*PRG#4327*/ V.*,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO\r\n"
    "  FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO V\r\n"
    " WHERE V.CODIGO_EMPRESA = decode(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\r\n"
    "   AND V.CODIGO_EMPRESA_LOCAL = decode(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)\r\n"
    "   AND VORNA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1";

// The open titles of a sales order, with the columns of the instruction screen's title list.
constexpr const char* kTitulosPedido =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\r\n"
    "       T.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\",\r\n"
    "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\",\r\n"
    "       T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\r\n"
    "  FROM VORNA_FIN.V_TITULO_RECEBER T\r\n"
    " WHERE T.DATA_BAIXA IS NULL\r\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\r\n"
    "                                         FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R\r\n"
    "                                        WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The invoices of the orders a clerk may take back, newest first: the order's company and client,
// the client's code as a supplier (its entity's), whether the order was invoiced grouped in a
// distribution order, and how many returns it has already.
constexpr const char* kPedidos =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,\r\n"
    "       P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, N.VALOR_TOTAL,\r\n"
    "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM VORNA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = C.ID_ENTIDADE) CODIGO_FORNECEDOR,\r\n"
    "       (SELECT COUNT(*) FROM VORNA_VEN.ITEM_DISTRIBUICAO_PEDIDO D\r\n"
    "         WHERE D.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PEDIDO_AGRUPADO,\r\n"
    "       (SELECT COUNT(*) FROM VORNA_VEN.DEVOLUCAO_PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) DEVOLUCOES\r\n"
    "  FROM VORNA_MAT.NOTA_SAIDA N\r\n"
    "  JOIN VORNA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\r\n"
    "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\r\n"
    " WHERE P.SITUACAO <> 'C'\r\n"
    "   AND VORNA.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1\r\n"
    " ORDER BY N.DATA_EMISSAO DESC, N.SEQUENCIAL_NOTA_SAIDA DESC";

// An order's items as sold, under the names of the context's item rows; the boxes are those
// shipped for the item.
constexpr const char* kItensPedido =
    "SELECT I.SEQUENCIAL_PRODUTO, I.TIPO_UNIDADE_MEDIDA,\r\n"
    "       (SELECT COUNT(*) FROM VORNA_VEN.ITEM_PEDIDO_LOTE L\r\n"
    "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) QUANTIDADE_CAIXAS,\r\n"
    "       I.QUANTIDADE, I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.DESCONTO\r\n"
    "  FROM VORNA_VEN.ITEM_PEDIDO I\r\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\r\n"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

// CopiaLinhas finds its targets by these column names, so a column added here also needs a field
// in PreparaContexto. Some are spelled in lower case there, so the lookup has to ignore case.
constexpr const char* kParametros =
    "SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO,\r\n"
    "       DEVOLUCAO_OUTRA_VENDA_S_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO\r\n"
    "  FROM VORNA_FIN.PARAMETROS\r\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The kinds of return, in the order of tipo_operacao.
constexpr const char* kTiposOperacao[] = {
    "Devolução",           "Refaturamento",       "Instruções",
    "Bonificação",         "Retorno de Bonificação", "Devolução Rejeitada",
    "Classificação",       "Devolução com Título a Pagar", "Devolução com Abatimento Outra Venda",
};

// One grid column. Grade and FormataValores read the same tables, so marking an amount once gives
// it both its alignment and its cents.
struct TColuna {
    const char* campo;
    const char* titulo;
    int largura;
    bool valor = false;   // an amount: right-aligned, with cents
};
constexpr TColuna kColunasPedido[] = {
    {"NOTA_SAIDA", "Nota", 60},         {"SERIE", "Série", 40},          {"DATA_EMISSAO", "Emissão", 80},
    {"NUMERO_PEDIDO", "Pedido", 60},    {"CODIGO_EMPRESA", "Empresa", 60}, {"CODIGO_CLIENTE", "Cliente", 60},
    {"RAZAO_SOCIAL_CLIENTE", "Razão Social", 260}, {"VALOR_TOTAL", "Valor da Nota", 100, true},
    {"DEVOLUCOES", "Devoluções", 80},
};
// These are fields of the context's item list, not of the query, so each one must be defined in
// PreparaContexto.
constexpr TColuna kColunasItens[] = {
    {"SEQUENCIAL_PRODUTO", "Produto", 70},   {"TIPO_UNIDADE_MEDIDA", "Unidade", 60},
    {"QUANTIDADE_CAIXAS", "Caixas", 60},     {"QUANTIDADE", "Quantidade", 80},
    {"UNIDADE_MEDIDA_FATURAMENTO", "Un. Faturamento", 100}, {"VALOR_UNITARIO", "Valor Unitário", 100, true},
    {"VALOR_UNITARIO_TABELA", "Valor Tabela", 90, true}, {"DESCONTO", "Desconto", 80, true},
};

// The amounts of the data set's open fields shown with cents.
template <size_t N>
void FormataValores(TDataSet& d, const TColuna (&colunas)[N]) {
    // A column whose field is missing or not numeric is passed over, since the cast then yields
    // null. Only the display changes; the stored value keeps its decimals.
    for (const TColuna& c : colunas)
        if (c.valor)
            if (auto* f = dynamic_cast<TNumericField*>(d.FindField(c.campo))) f->DisplayFormat = ",0.00";
}

// The only column the clerk types in: how much of the item came back.
constexpr const char* kQuantidadeDevolvida = "QUANTIDADE";

// The owner also becomes the grid's parent through an unchecked static_cast, so callers must pass
// a window control such as the form. Columns appear in the order of the table.
template <size_t N>
TDBGrid* Grade(TComponent* owner, const char* nome, TDataSource* fonte, const TColuna (&colunas)[N]) {
    auto* g = CreateComponent<TDBGrid>(owner, nome, static_cast<TWinControl*>(owner));
    g->SetDataSource(fonte);
    for (const TColuna& c : colunas) {
        TColumn& coluna = g->AddColumn(c.campo, c.titulo);
        coluna.Width = c.largura;
        if (c.valor) coluna.Alignment = TAlignment::taRightJustify;
    }
    return g;
}

TLabel* Rotulo(TComponent* owner, TWinControl* pai, const char* nome, const char* caption) {
    auto* l = CreateComponent<TLabel>(owner, nome, pai);
    l->SetCaption(caption);
    return l;
}

// An input after the label that names it.
template <class T>
T* Entrada(TComponent* owner, TWinControl* pai, const char* nome, int largura, TLabel* rotulo) {
    auto* e = CreateComponent<T>(owner, nome, pai);
    e->Width = largura;
    rotulo->FocusControl = e;
    return e;
}

// Every row of the query into the context's row list, column by column under the same names: a
// number or a text as the list's field takes it, nothing for null.
void CopiaLinhas(TDataSet& de, TClientDataSet& para) {
    // Rows are added to whatever the target already holds, so callers empty it first. The source
    // ends past its last row and the target on the last row added; a caller that needs the first
    // row must go back to it.
    for (de.First(); !de.Eof(); de.Next()) {
        para.Append();
        for (int i = 0; i < de.FieldCount(); ++i) {
            const TField& campo = *de.Fields().Fields(i);
            // The lookup comes before the null test, so every source column needs a field of the
            // same name in the target, even when its value is null.
            TField& destino = *para.FieldByName(campo.FieldName());
            if (campo.IsNull()) continue;
            // The target's type decides the conversion, not the source's. Keys travel as floating
            // point too, which holds whole numbers exactly up to 2^53.
            if (destino.DataType() == ftString) destino.SetAsString(campo.AsString());
            else destino.SetAsFloat(campo.AsFloat());
        }
        para.Post();
    }
}

}  // namespace

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(TComponent* owner) : TForm(owner) {
    SetName("F_DevolucaoMercadoria");
    SetCaption("Devolução de Mercadorias");
    Q_Titulo_Aberto = CreateComponent<TQuery>(this, "Q_Titulo_Aberto");
    Q_Titulo_Aberto->SetDatabaseName("Data_Base");
    Q_Titulo_Aberto->SQL.SetText(kTituloAberto);
    contexto.itens_devolucao = CreateComponent<TClientDataSet>(this, "itens_devolucao");
    contexto.parametros_financeiro = CreateComponent<TClientDataSet>(this, "parametros_financeiro");
    contexto.comissao_representante = CreateComponent<TClientDataSet>(this, "comissao_representante");
    contexto.sql_titulos_abertos = kTituloAberto;
    contexto.sql_titulos_pedido = kTitulosPedido;
    // The row lists need their fields before CriaTela runs, because it binds the item grid to them
    // and sets the display format of their amounts.
    PreparaContexto();
    CriaTela();
    if (!F_DevolucaoMercadoria) F_DevolucaoMercadoria = this;
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
    // Both handlers capture this form. They are detached first so that tearing down the window or
    // the query cannot call back into a screen that is already being destroyed.
    OnShow = nullptr;
    Q_Pedido->AfterScroll = nullptr;
    if (F_DevolucaoMercadoria == this) F_DevolucaoMercadoria = nullptr;
}

// The list of invoices on top, the return's options and the shipment below it, the returned
// items, the buttons at the bottom.
void TF_DevolucaoMercadoria::CriaTela() {
    Q_Pedido = NovaQuery(this, "Q_Pedido", kPedidos);
    // The formats are set again after each opening, because the query's fields can be reached only
    // once it is open.
    Q_Pedido->AfterOpen = [](TDataSet* d) { FormataValores(*d, kColunasPedido); };
    // Moving to another invoice refills the item list, which discards quantities typed and items
    // removed for the previous one.
    Q_Pedido->AfterScroll = [this](TDataSet*) { ListaItens(); };
    DS_Pedido = CreateComponent<TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);
    Q_ItemPedido = NovaQuery(this, "Q_ItemPedido", kItensPedido);
    Q_Parametros = NovaQuery(this, "Q_Parametros", kParametros);
    DS_Itens = CreateComponent<TDataSource>(this, "DS_Itens");
    DS_Itens->SetDataSet(contexto.itens_devolucao);

    Panel_Botoes = CreateComponent<TPanel>(this, "Panel_Botoes", this);
    Panel_Botoes->Align = TAlign::alBottom;
    Panel_Botoes->Height = 41;
    B_RemoveItem = NovoBotao(this, Panel_Botoes, "B_RemoveItem", "&Remover Item");
    B_RemoveItem->OnClick = [this](TObject*) { RemoveItemDevolucao(); };
    B_Assistente = NovoBotao(this, Panel_Botoes, "B_Assistente", "&Assistente");
    B_Assistente->OnClick = [this](TObject* s) { B_AssistenteClick(s); };
    B_Sair = NovoBotao(this, Panel_Botoes, "B_Sair", "&Sair");
    B_Sair->SetKind(TBitBtnKind::bkCancel);
    lblResultado = CreateComponent<TLabel>(this, "lblResultado", Panel_Botoes);

    DBGrid_Pedido = Grade(this, "DBGrid_Pedido", DS_Pedido, kColunasPedido);
    DBGrid_Pedido->Align = TAlign::alTop;
    DBGrid_Pedido->Height = 200;
    DBGrid_Pedido->SetReadOnly(true);
    // The mask takes out editing and adds whole-row selection while leaving the grid's other
    // options as they were.
    DBGrid_Pedido->DBOptions = (DBGrid_Pedido->DBOptions & ~dgEditing) | dgRowSelect;

    Panel_Devolucao = CreateComponent<TPanel>(this, "Panel_Devolucao", this);
    Panel_Devolucao->Align = TAlign::alTop;
    Panel_Devolucao->BevelOuter = TPanelBevel::bvNone;
    Label_Tipo = Rotulo(this, Panel_Devolucao, "Label_Tipo", "Tipo da Devolução");
    cbTipoOperacao = Entrada<TComboBox>(this, Panel_Devolucao, "cbTipoOperacao", 260, Label_Tipo);
    cbTipoOperacao->Style = TComboBoxStyle::csDropDownList;
    // The position in this list is the value stored in tipo_operacao, from 0 for the first kind to
    // 8 for the last, so inserting or reordering entries changes what the assistant receives.
    for (const char* tipo : kTiposOperacao) cbTipoOperacao->Items.Add(tipo);
    cbTipoOperacao->SetItemIndex(0);
    rgParcialIntegral = CreateComponent<TRadioGroup>(this, "rgParcialIntegral", Panel_Devolucao);
    rgParcialIntegral->SetCaption("Parcial ou Integral");
    rgParcialIntegral->Columns = 2;
    // The order matters here too: parcial_integral receives 0 for a partial return and 1 for a
    // full one.
    rgParcialIntegral->Items.Add("Parcial");
    rgParcialIntegral->Items.Add("Integral");
    rgParcialIntegral->SetItemIndex(0);
    cbQuebraPeso = CreateComponent<TCheckBox>(this, "cbQuebraPeso", Panel_Devolucao);
    cbQuebraPeso->SetCaption("Quebra de Peso");
    Label_Valor = Rotulo(this, Panel_Devolucao, "Label_Valor", "Valor da Devolução");
    edtValor = Entrada<TEdit>(this, Panel_Devolucao, "edtValor", 100, Label_Valor);
    Label_Transportadora = Rotulo(this, Panel_Devolucao, "Label_Transportadora", "Transportadora");
    edtTransportadora = Entrada<TEdit>(this, Panel_Devolucao, "edtTransportadora", 80, Label_Transportadora);
    Label_Placa = Rotulo(this, Panel_Devolucao, "Label_Placa", "Placa do Veículo");
    edtPlaca = Entrada<TEdit>(this, Panel_Devolucao, "edtPlaca", 90, Label_Placa);
    Label_Lacre = Rotulo(this, Panel_Devolucao, "Label_Lacre", "Número do Lacre");
    edtLacre = Entrada<TEdit>(this, Panel_Devolucao, "edtLacre", 90, Label_Lacre);
    Label_Itens = CreateComponent<TLabel>(this, "Label_Itens", this);
    Label_Itens->SetCaption("Itens devolvidos (a quantidade devolvida pode ser corrigida; Remover Item tira o item da devolução)");
    Label_Itens->Align = TAlign::alTop;

    DBGrid_Itens = Grade(this, "DBGrid_Itens", DS_Itens, kColunasItens);
    // Once is enough for this list: its fields already exist, and later refills remove rows, not
    // fields.
    FormataValores(*contexto.itens_devolucao, kColunasItens);
    DBGrid_Itens->Align = TAlign::alClient;
    for (TColumn* c : DBGrid_Itens->VisibleColumns()) c->ReadOnly = c->FieldName != kQuantidadeDevolvida;
    Width = 1000;
    Height = 620;
    // The list is opened when the form is shown, so building the form runs none of its queries.
    OnShow = [this](TObject*) { AbreLista(); };
}

void TF_DevolucaoMercadoria::AbreLista() {
    // Rereading may already have fired AfterScroll and filled the items. The explicit ListaItens
    // call after it makes the result independent of that, and a repeat does no harm because it
    // starts by emptying the list.
    ReabreNaLinha(*Q_Pedido, "SEQUENCIAL_NOTA_SAIDA");
    ListaItens();
}

// The chosen invoice's order back in the context's items as it was sold, its value as the return's.
void TF_DevolucaoMercadoria::ListaItens() {
    TClientDataSet& itens = *contexto.itens_devolucao;
    // Emptying comes first so that a repeated call does not duplicate items and an empty invoice
    // list leaves none behind from an earlier choice.
    itens.EmptyDataSet();
    if (Q_Pedido->IsEmpty()) {
        edtValor->SetText("");
        return;
    }
    // The format has no thousands separator because PreparaDevolucao parses this text again with
    // TryStrToFloat: 1234.5 becomes 1234.50 with a decimal point, not 1,234.50.
    edtValor->SetText(FormatFloat("0.00", Q_Pedido->FieldByName("VALOR_TOTAL")->AsFloat()));
    Q_ItemPedido->Close();
    Q_ItemPedido->ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsVariant());
    Q_ItemPedido->Open();
    CopiaLinhas(*Q_ItemPedido, itens);
    Q_ItemPedido->Close();
    // Copying leaves the list on its last item, so the cursor is taken back to the first.
    itens.First();
}

// All input checks come before the first assignment to contexto's plain fields, so rejected input
// leaves the values of the previous run in place. The exceptions carry the text that
// B_AssistenteClick shows to the clerk.
void TF_DevolucaoMercadoria::PreparaDevolucao() {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) throw Exception("Escolha na lista a nota do pedido devolvido.");
    TClientDataSet& itens = *contexto.itens_devolucao;
    // A quantity still being typed in the grid is not yet part of the row. It is posted before the
    // list is tested and walked through.
    if (itens.State() != dsBrowse) itens.Post();
    if (itens.IsEmpty())
        throw Exception("A devolução não tem itens: escolha a nota de novo para listar os itens do pedido.");
    double valor = 0;
    // Zero is accepted as a value, while blank text, text that is no number and negative amounts
    // are refused.
    if (!TryStrToFloat(Trim(edtValor->Text()), valor) || valor < 0)
        throw Exception("Valor da devolução inválido: \"" + edtValor->Text() + "\".");
    double transportadora = 0;
    // The carrier is optional: blank skips the parse and leaves the code at 0, but text that is no
    // number stops the return.
    if (!Trim(edtTransportadora->Text()).empty() && !TryStrToFloat(Trim(edtTransportadora->Text()), transportadora))
        throw Exception("Transportadora inválida: \"" + edtTransportadora->Text() + "\"; informe o código.");
    ContextoDevolucao& c = contexto;
    c.tipo_operacao = cbTipoOperacao->ItemIndex();
    c.parcial_integral = rgParcialIntegral->ItemIndex();
    c.quebra_peso = cbQuebraPeso->Checked();
    c.codigo_empresa = Q_Pedido->FieldByName("CODIGO_EMPRESA")->AsFloat();
    c.sequencial_pedido = Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat();
    c.sequencial_nota_saida = Q_Pedido->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
    // The query delivers a count of distribution items, reduced here to a flag: 3 becomes 1 and 0
    // stays 0.
    c.pedido_agrupado = Q_Pedido->FieldByName("PEDIDO_AGRUPADO")->AsFloat() > 0 ? 1 : 0;
    c.codigo_cliente = Q_Pedido->FieldByName("CODIGO_CLIENTE")->AsFloat();
    // The query's MIN yields null when no supplier shares the client's entity.
    c.codigo_fornecedor = Q_Pedido->FieldByName("CODIGO_FORNECEDOR")->AsFloat();
    c.valor_devolucao = valor;
    c.sequencial_transportadora = transportadora;
    c.placa_veiculo = Trim(edtPlaca->Text());
    c.numero_lacre = Trim(edtLacre->Text());
    // Zero is the mark for "nothing registered" that B_AssistenteClick tests afterwards. Without
    // this reset, closing the assistant at once would report the number of the previous return.
    c.id_devolucao_pedido = 0;
    c.assistente_concluido = false;
    // Totals are taken now, after the clerk's last correction or removal, and the walk ends past
    // the last row, hence the move to the first item below.
    c.TotalizaItens();
    itens.First();
    TClientDataSet& parametros = *c.parametros_financeiro;
    // Emptied before the query so that a company without a parameter row gets an empty list, not
    // the codes of the company handled before.
    parametros.EmptyDataSet();
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(c.codigo_empresa);
    Q_Parametros->Open();
    CopiaLinhas(*Q_Parametros, parametros);
    Q_Parametros->Close();
    // The host keeps no composition of the agent's commission types: none ("N").
    c.comissao_representante->EmptyDataSet();
    c.comissao_representante->AppendRecord({Variant(std::string("N"))});
}

// The return goes to the assistant; whatever became of it, the list is read again after it, with
// the returns it counts, and the screen says how the return ended.
void TF_DevolucaoMercadoria::B_AssistenteClick(TObject*) {
    // Refused input returns without rereading the list, since AbreLista would refill the items and
    // undo the quantities and removals the clerk is about to correct.
    try {
        PreparaDevolucao();
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        return;
    }
    try {
        // EAbort is caught ahead of the general Exception, of which it is a kind, so a deliberate
        // abort shows no message. Both paths go on to the result below, because a return may have
        // been registered before the failure.
        MostraAssistente();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    const ContextoDevolucao& c = contexto;
    // The number decides first, then the completion flag. Number 15 on order 200 with the flag set
    // reads "Devolução 15 do pedido 200: assistente concluído."; with the flag clear it ends in
    // "assistente cancelado."
    if (c.id_devolucao_pedido == 0) lblResultado->SetCaption("O assistente foi fechado sem registrar a devolução.");
    else
        lblResultado->SetCaption("Devolução " + FloatToStr(c.id_devolucao_pedido) + " do pedido " +
                                 FloatToStr(c.sequencial_pedido) +
                                 (c.assistente_concluido ? ": assistente concluído." : ": assistente cancelado."));
    // Besides updating the count of returns, this lists the order's items again as sold, so
    // earlier corrections and removals are not carried into a second return.
    AbreLista();
}

// The shapes of the context's row lists: per returned item its product, rebate and quantity, what
// the return order copies into its items (unit type "U" boxes or "P" kilos, boxes, prices, the
// billing unit, quantity and value) and the item totals the instruction screen reads (the same on
// every item row, as the screen's aggregates give them); the company's instruction codes; the
// agent's commission composition. The host fills the rows.
void TF_DevolucaoMercadoria::PreparaContexto() {
    TClientDataSet& itens = *contexto.itens_devolucao;
    // Numeric columns are all floats, matching the SetAsFloat branch of CopiaLinhas. Every column
    // of kItensPedido must be defined here or among the text fields below.
    for (const char* c : {"SEQUENCIAL_PRODUTO", "DESCONTO", "QUANTIDADE", "TOTAL_DESCONTO", "TOTAL_DESCONTO_2",
                          "TOTAL_VALOR_ICMS_ST", "TOTAL_GERAL", "DESCONTO_SOBREPRECO", "QUANTIDADE_CAIXAS",
                          "VALOR_UNITARIO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO",
                          "VALOR_UNITARIO_TABELA"})
        itens.FieldDefs.Add(c, ftFloat);
    itens.FieldDefs.Add("TIPO_UNIDADE_MEDIDA", ftString, 1);
    itens.FieldDefs.Add("UNIDADE_MEDIDA_FATURAMENTO", ftString, 5);
    // CreateDataSet opens the list empty with the fields defined so far, so definitions have to be
    // added before it.
    itens.CreateDataSet();
    TClientDataSet& parametros = *contexto.parametros_financeiro;
    for (const char* c : {"codigo_instrucao_parcial", "codigo_instrucao_integral", "CODIGO_BONIFICACAO",
                          "CLASSIFICACAO_SEM_ENVIO", "devolucao_outra_venda_s_envio", "devolucao_outra_venda_c_envio"})
        parametros.FieldDefs.Add(c, ftFloat);
    parametros.CreateDataSet();
    contexto.comissao_representante->FieldDefs.Add("COMPOSICAO", ftString, 1);
    contexto.comissao_representante->CreateDataSet();
}

// Goes through the forms on Screen instead of using the global pointer. Both the name and the
// class must match, and the result is null when no such form exists.
TF_DevolucaoMercadoria* TelaDevolucaoAberta() {
    for (TCustomForm* f : Screen.Forms())
        if (f->Name() == "F_DevolucaoMercadoria")
            if (auto* tela = dynamic_cast<TF_DevolucaoMercadoria*>(f)) return tela;
    return nullptr;
}

// The assistant is found by its form name, so this code needs nothing of its class, but the form
// must have been created beforehand. If it is not there, the exception reaches the clerk through
// the second handler of B_AssistenteClick.
int TF_DevolucaoMercadoria::MostraAssistente() {
    for (TCustomForm* f : Screen.Forms())
        if (f->Name() == "F_DevolucaoMercadoriaAssistente") return f->ShowModal();
    throw Exception("Nenhum assistente de devolução de mercadoria foi criado.");
}

// Does nothing when the list is missing, closed or empty. Otherwise the current row goes, and
// since the rows are copies, choosing the invoice again brings the item back.
void ContextoDevolucao::RemoveItemDevolucao() {
    if (itens_devolucao && itens_devolucao->Active() && !itens_devolucao->IsEmpty()) itens_devolucao->Delete();
}

// Two passes are needed because every row carries the total of the whole list: discounts of 10 and
// 5.5 put 15.5 in both rows, which is known only after the last one is read. The list must exist,
// and the cursor is left past the end.
void ContextoDevolucao::TotalizaItens() {
    TClientDataSet& itens = *itens_devolucao;
    double desconto = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) desconto += itens.FieldByName("DESCONTO")->AsFloat();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        itens.FieldByName("TOTAL_DESCONTO")->SetAsFloat(desconto);
        itens.FieldByName("TOTAL_DESCONTO_2")->SetAsFloat(desconto);
        itens.FieldByName("TOTAL_VALOR_ICMS_ST")->SetAsFloat(0);
        itens.Post();
    }
}

}  // namespace vorna
