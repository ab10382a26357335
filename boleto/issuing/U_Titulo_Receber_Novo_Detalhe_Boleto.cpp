/*
 * Shows, prints or e-mails the boleto of one receivable title, and builds the SQL that the boleto
 * service calls read. The caller sets the title before showing the dialog; showing it resets the
 * inputs, and the view and print buttons then share one path that checks them and chooses between
 * the boleto service and local generation. The queries take their parameters from the dialog's
 * controls at the moment they open, so a changed date or value option needs a reopening to count.
 * NovoBoletoGerado remembers a boleto generated locally, so that later clicks reuse it. When
 * ImpressaoBoletoPelaTelaTituloReceber is set, failures are handed to the receivables forms and
 * the dialog closes; otherwise they are shown here and the dialog stays open.
 */
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <set>
#include <string>
#include <vector>

#include "boleto/issuing/TituloReceberBoletoKit.h"
#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_PlugBoleto.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

// The setting belongs to the title's company, reached through the title itself. A company with no
// parameter row gives an empty result, which FormShow treats as sending switched off.
constexpr const char* kParametrosFinanceiro =
    "SELECT p.ENVIAR_EMAIL_BOLETO\r\n"
    "  FROM VORNA_FIN.PARAMETROS p\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

// An agreement on the species wins over the account: the result is PB even when the account holds
// another type. Both joins are inner, so a title without an account or a species returns no row.
constexpr const char* kTipoRemessa =
    "SELECT CASE WHEN e.ID_CONVENIO_PLUGBOLETO IS NOT NULL THEN 'PB' ELSE c.TIPO_REMESSA END TIPO_REMESSA\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = t.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  JOIN VORNA_FIN.ESPECIE_COBRANCA e ON e.ID_ESPECIE_COBRANCA = t.ID_ESPECIE_COBRANCA\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER";

constexpr const char* kGeraNossoNumero =
    "begin\r\n"
    "  vorna_fin.pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber => :p_sequencial_titulo_receber);\r\n"
    "end;";

constexpr const char* kDataBaseVazia = "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";
constexpr const char* kJustificativaCurta =
    "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";
constexpr const char* kJustificativaCurtaEnvio =
    "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";
constexpr const char* kNotificacaoGerada = "Notificação de Envio de E-mail gerado com sucesso!";
// The limit applies to the text as typed, surrounding spaces included: nine characters are refused
// and ten pass.
constexpr int kMinimoJustificativa = 10;

using namespace receber_boleto;

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(TComponent* owner) : TF_Print_Form5(owner) {
    SetName("F_Titulo_Receber_Novo_Detalhe_Boleto");
    SetCaption("Impressão Boleto");
    lblDataBase = CriaControle<TLabel>(this, "lblDataBase", this, "Data Base");
    edtDataBase = CriaControle<TcxDateEdit>(this, "edtDataBase", this);
    edtDataBase->EditMask = "!99/99/0000;1;_";
    edtDataBase->TabStop = true;
    lblJustificativa = CriaControle<TLabel>(this, "lblJustificativa", this, "Justificativa");
    mmJustificativa = CriaControle<TcxMemo>(this, "mmJustificativa", this);
    mmJustificativa->TabStop = true;
    lblValorDocumento = CriaControle<TLabel>(this, "lblValorDocumento", this, "Valor Documento");
    rdgValorDocumento = CriaControle<TcxRadioGroup>(this, "rdgValorDocumento", this);
    rdgValorDocumento->Items.SetText("Valor Original\r\nValor Em Aberto\r\nValor Atualizado");
    rdgValorDocumento->OnClick = [this](TObject* s) { rdgValorDocumentoClick(s); };
    ToolButton1 = CreateComponent<TToolButton>(this, "ToolButton1", ToolBar1);
    ToolButton1->Style = TToolButtonStyle::tbsDivider;
    ToolButton6->SetVisible(false);

    qryParametrosFinanceiro = Consulta(this, "qryParametrosFinanceiro", kParametrosFinanceiro);
    Q_Obs_Banco = Consulta(this, "Q_Obs_Banco", SqlObservacaoPlugBoleto());
    // The handlers fill the parameters at each opening, so the code that reopens a query doesn't
    // have to bind anything first.
    Q_Obs_Banco->BeforeOpen = [this](TDataSet* ds) { Q_Obs_BancoBeforeOpen(ds); };
    Q_SolicitaPlugBoleto = Consulta(this, "Q_SolicitaPlugBoleto", SqlSolicitaPlugBoleto());
    Q_SolicitaPlugBoleto->BeforeOpen = [this](TDataSet* ds) { Q_SolicitaPlugBoletoBeforeOpen(ds); };
    // Passing false leaves out the filter on species type CO, so the dialog's title is found
    // whatever the type of its species.
    Q_ParametrosPlugBoleto = Consulta(this, "Q_ParametrosPlugBoleto", SqlParametrosPlugBoleto(false));
    Q_ParametrosPlugBoleto->BeforeOpen = [this](TDataSet* ds) { Q_ParametrosPlugBoletoBeforeOpen(ds); };

    B_Visualiza->OnClick = [this](TObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
    B_Envia->OnClick = [this](TObject* s) { B_EnviaClick(s); };
    // The handlers are assigned before DoCreate, which fires OnCreate. FormCreate reads the text
    // of Q_ParametrosPlugBoleto, so the queries must exist by then as well.
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() {
    // The boleto service form goes with this dialog, its owner.
    if (F_eDocImpressaoBoleto == servico_) F_eDocImpressaoBoleto = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate(TObject* sender) {
    TF_Print_Form5::FormCreate(sender);
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = false;
    // The dialog owns the service form, and the global is a second reference to it for code that
    // looks there. The destructor has to clear that reference, since the owned form is deleted
    // with the dialog.
    servico_ = new TF_eDocImpressaoBoleto(this);
    F_eDocImpressaoBoleto = servico_;
    // This is the base text that RestauraSQLPlugBoleto puts back, so it must be taken before
    // anything alters the query.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL.Text();
}

// SequencialTitulo must be set before the dialog is shown, because the e-mail setting is looked up
// by it here. Each showing starts again with the server's current day, an empty justification and
// the original value.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(TObject*) {
    edtDataBase->SetDate(DateOf(RetornaDataHoraServidor()));
    mmJustificativa->Clear();
    rdgValorDocumento->SetItemIndex(0);
    qryParametrosFinanceiro->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    Reabre(*qryParametrosFinanceiro);
    // A missing row and every value other than 1 both hide the send button.
    const bool envia = !qryParametrosFinanceiro->IsEmpty() &&
                       qryParametrosFinanceiro->FieldByName("ENVIAR_EMAIL_BOLETO")->AsInteger() == 1;
    B_Envia->SetEnabled(envia);
    B_Envia->SetVisible(envia);
    // The tool bar from its left edge, each control starting where the previous one ends.
    int esquerda = 0;
    for (TControl* c : std::vector<TControl*>{B_Visualiza, B_Imprime, B_Envia, ToolButton1, B_Sair}) {
        // Hidden controls take up no width, so no gap is left. With buttons 60 wide and B_Envia
        // hidden, ToolButton1 starts at 120 instead of 180.
        if (!c->Visible()) continue;
        c->Left = esquerda;
        esquerda += c->Width;
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    // The title is kept twice, in the field that feeds the query parameters and in IN list 10. The
    // list is emptied first, so a title from an earlier call doesn't stay beside the new one.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, Variant(vSequencialTitulo));
}

// The read-only state does more than lock the field: VisualizaImprime skips its checks of date and
// justification when it is set. Unlocking puts the server's day back, because locking had cleared
// the date.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::BloqueiaDataBase(bool bloquear) {
    if (bloquear)
        edtDataBase->Clear();
    else
        edtDataBase->SetDate(DateOf(RetornaDataHoraServidor()));
    edtDataBase->SetReadOnly(bloquear);
    edtDataBase->Color = bloquear ? clBtnFace : clWindow;
    edtDataBase->TabStop = !bloquear;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::DefineValorDocumento(bool habilitado) {
    // The choice returns to the original value in both cases, so an option picked earlier doesn't
    // survive enabling or disabling the group.
    rdgValorDocumento->SetItemIndex(0);
    rdgValorDocumento->SetEnabled(habilitado);
}

// The argument acts inversely on the controls: true clears and locks the base date and disables
// the value options, false opens both. The justification is left as it is.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    BloqueiaDataBase(habilitar);
    DefineValorDocumento(!habilitar);
}

// Here true opens the fields, the opposite sense to habilitaOpcaoValorDocumento, and the
// justification follows along. Disabling it keeps the text already typed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    BloqueiaDataBase(!habilitar);
    DefineValorDocumento(habilitar);
    mmJustificativa->SetEnabled(habilitar);
    mmJustificativa->Color = habilitar ? clWindow : clBtnFace;
}

// A date of zero or below counts as empty, which covers the value a cleared date field holds.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBaseVazia() const { return !(edtDataBase->Date() > 0); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(TObject*) {
    // Index 2 is the updated value, the one option whose amount is calculated up to the base date
    // and whose due date is replaced by it. The other options leave the date as the user set it.
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const TDateTime agora = RetornaDataHoraServidor();
    const TDateTime vencimento = LinhaDaLista().FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime();
    // The later of the two moments is taken and then cut to its day. A title due in five days gets
    // its due date, one overdue by five days gets today, and one due today gets today at any hour.
    // These are the earliest days ValidaDataBaseBoleto accepts.
    edtDataBase->SetDate(DateOf(vencimento < agora ? agora : vencimento));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(TObject*) { VisualizaImprime("V"); }
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(TObject*) { VisualizaImprime("I"); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::VisualizaImprime(const std::string& operacao) {
    servico_->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    // In this mode each request generates the boleto anew on the local path, instead of reprinting
    // one remembered from an earlier request.
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;
    if (!edtDataBase->ReadOnly()) {
        // The date is tested first, so a form with both faults shows one warning at a time.
        const char* aviso = DataBaseVazia() ? kDataBaseVazia
                            : Length(mmJustificativa->Text()) < kMinimoJustificativa ? kJustificativaCurta
                                                                                     : nullptr;
        if (aviso) {
            Aviso(aviso);
            // The dialog stays open in both modes so that the input can be corrected; the
            // difference is that an abort would also stop the code that called this handler.
            if (ImpressaoBoletoPelaTelaTituloReceber) return;
            Abort();
        }
    }
    // The receivables form gets the choices before the work starts, so it holds them even when a
    // later step fails.
    if (F_Titulo_Receber_Novo) {
        F_Titulo_Receber_Novo->ImprimeVisualiza = operacao;
        F_Titulo_Receber_Novo->ImpressaoBoletoDataBase = edtDataBase->Date();
        F_Titulo_Receber_Novo->ImpressaoBoletoJustificativa = mmJustificativa->Text();
        F_Titulo_Receber_Novo->ImpressaoBoletoValorDocumento = rdgValorDocumento->ItemIndex();
    }
    servico_->Imprimir = operacao == "V" ? 0 : 1;
    try {
        PassosGuardados(operacao);
    } catch (const EAbort&) {
        // An abort carries no message of its own to show; ValidaDataBaseBoleto, for one, informs
        // the user before raising it. It is caught ahead of the general handler, which would
        // otherwise display it as an error.
        if (!ImpressaoBoletoPelaTelaTituloReceber) throw;
        FinalizaLote();
    } catch (const Exception& e) {
        // Outside this mode the user sees the message, and the abort then stops the caller without
        // a second one.
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            Erro(e.Message());
            Abort();
        }
        if (F_Titulo_Receber_Novo_Detalhe)
            F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = servico_->VDivergenciaHomologacao;
        // The message is recorded against this title for the receivables form to show, and the
        // dialog closes without a message box, so a run over several titles isn't held up.
        if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->InsereInconsistencia(e.Message(), SequencialTitulo);
        Close();
    }
}

// Runs inside the handlers of VisualizaImprime, so each step may simply throw. The date check
// comes first, before a boleto is registered or generated.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::PassosGuardados(const std::string& operacao) {
    ValidaDataBaseBoleto();
    const bool visualizar = operacao == "V";
    const std::string tipo = TipoRemessaTitulo(SequencialTitulo);
    // PM and PA go through the service for both operations, PB just for viewing. Printing a PB
    // title therefore takes the local branches below, as does a title whose type came back empty.
    const bool servico = tipo == "PM" || tipo == "PA" || (visualizar && tipo == "PB");
    if (servico)
        CaminhoServico(visualizar);
    else if (NovoBoletoGerado)
        servico_->ImprimeBoletoGerado(SequencialTitulo, visualizar);
    else
        NovoBoletoGerado = servico_->GerarBoleto("M", operacao, rdgValorDocumento->ItemIndex(), edtDataBase->Date(),
                                                 mmJustificativa->Text(), true, true, false);
    // The value option is locked once the steps have succeeded, since the boleto now exists with
    // the chosen amount. After an exception this line isn't reached and the option stays open.
    rdgValorDocumento->SetEnabled(false);
    if (ImpressaoBoletoPelaTelaTituloReceber) FinalizaLote();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FinalizaLote() {
    // The divergence result is passed on before the dialog closes, so the detail form can read it
    // as soon as control returns there.
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = servico_->VDivergenciaHomologacao;
    Close();
}

// Runs the service route in a fixed order: load the title, give it a bank number if it lacks one,
// register it, ask the service for its state, then view or print. The later steps read what the
// earlier ones stored, so the queries are reopened between them.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::CaminhoServico(bool visualizar) {
    ReabreQueriesPlugBoleto();
    RestauraSQLPlugBoleto();
    // The reference stays valid through RestauraSQLPlugBoleto, which changes the text and rows of
    // this query but not the object.
    TQuery& registro = *Q_ParametrosPlugBoleto;
    const std::string nossoNumero = registro.IsEmpty() ? "" : registro.FieldByName("NUMERO_TITULO_BANCO")->AsString();
    // Null, empty text and a single dot all count as having no bank number. The first row decides
    // for the whole result, which holds one title because the query filters by it.
    if (!registro.IsEmpty() && (registro.FieldByName("NUMERO_TITULO_BANCO")->IsNull() || nossoNumero == "." ||
                                nossoNumero.empty())) {
        // One number per title, however many rows the title has.
        std::set<double> titulos;
        // The titles are collected before any number is generated, so the walk over the open query
        // has ended when the first commit on its database happens.
        for (registro.First(); !registro.Eof(); registro.Next())
            titulos.insert(registro.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat());
        for (double titulo : titulos) GeraNossoNumeroPlugBoleto(titulo);
        // The rows in memory still hold the old empty number, so they are read again before being
        // passed on for registration.
        RestauraSQLPlugBoleto();
    }
    IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
    // Reopened after the registration, so the integration identifier is read as it stands now and
    // not as it was at the start.
    Reabre(*Q_SolicitaPlugBoleto);
    ConsultarBoletoPlugBoleto(Q_SolicitaPlugBoleto, "FINANCEIRO", mmJustificativa->Text());
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (visualizar) {
        // The boleto list of the detail form is reloaded just when that form is showing, ahead of
        // the preview, so it is current while the preview is open.
        if (detalhe && detalhe->Showing()) Reabre(*detalhe->qryTituloReceberBoleto);
        servico_->ImprimeBoletoGerado(SequencialTitulo, true);
    } else {
        ImprimirLotePlugBoleto(Q_SolicitaPlugBoleto, "Print", nullptr, "");
        // When printing, the test is whether the main table is open, and the reload comes after
        // the output.
        if (detalhe && detalhe->MainTable->Active()) Reabre(*detalhe->qryTituloReceberBoleto);
    }
}

// For the updated value the base date may not fall before the later of the due date and today. A
// title due in five days refuses a base date three days ahead; one overdue by five days refuses
// yesterday and accepts today.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBaseBoleto() {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    // All three dates are cut to the day, so a base date of today passes whatever the server's
    // hour.
    const TDateTime hoje = DateOf(RetornaDataHoraServidor());
    const TDateTime vencimento = DateOf(LinhaDaLista().FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    const TDateTime dataBase = DateOf(edtDataBase->Date());
    if (vencimento >= hoje) {
        if (dataBase < vencimento) {
            Informa("A Data Base não pode ser menor que a data de vencimento!");
            Abort();
        }
    } else if (dataBase < hoje) {
        Informa("A Data Base não pode ser menor que a data corrente!");
        Abort();
    }
}

// Uses a query of its own, which is released on return. No row gives an empty text, which
// PassosGuardados treats as a title outside the service.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo(double titulo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kTipoRemessa);
    q.ParamByName("TITULO_RECEBER").SetAsFloat(titulo);
    q.Open();
    return q.IsEmpty() ? "" : q.FieldByName("TIPO_REMESSA")->AsString();
}

// Q_ParametrosPlugBoleto must open first, because the observation query takes its bank and account
// from that query's current row.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ReabreQueriesPlugBoleto() {
    Reabre(*Q_ParametrosPlugBoleto);
    Reabre(*Q_Obs_Banco);
    Reabre(*Q_SolicitaPlugBoleto);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::RestauraSQLPlugBoleto() {
    // Closed before the text is replaced, then opened again, which runs the handler that binds the
    // parameters to the new text.
    Q_ParametrosPlugBoleto->Close();
    Q_ParametrosPlugBoleto->SQL.SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroPlugBoleto(double titulo) {
    TDatabase& db = Q_ParametrosPlugBoleto->Database();
    // Joins a transaction that is already open, and the commit below then ends that one too. Work
    // pending on the connection is therefore committed or rolled back together with the number.
    if (!db.InTransaction()) db.StartTransaction();
    TQuery bloco;
    bloco.SetDatabaseName("Data_Base");
    bloco.SQL.SetText(kGeraNossoNumero);
    // The key is held as a double throughout the dialog; whole numbers up to 2^53 are exact in it,
    // so the conversion loses nothing for them.
    bloco.ParamByName("p_sequencial_titulo_receber").SetAsLargeInt(static_cast<int64_t>(titulo));
    try {
        bloco.ExecSQL();
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        if (db.InTransaction()) db.Rollback();
        // Passed on after the rollback, so CaminhoServico stops before registering a title without
        // a number and VisualizaImprime reports the cause.
        throw;
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_ParametrosPlugBoletoBeforeOpen(TDataSet* ds) {
    TQuery& q = *static_cast<TQuery*>(ds);
    q.ParamByName("DATA_BASE").SetAsDate(edtDataBase->Date());
    // The index is the option code the SQL expects: 0 the original value, 1 the open balance, 2
    // the updated value. Reordering the radio items would change the amounts charged.
    q.ParamByName("OPCAO_VALOR").SetAsInteger(rdgValorDocumento->ItemIndex());
    q.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_SolicitaPlugBoletoBeforeOpen(TDataSet* ds) {
    static_cast<TQuery*>(ds)->ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Q_Obs_BancoBeforeOpen(TDataSet* ds) {
    ParametrosObservacaoPlugBoleto(*static_cast<TQuery*>(ds), *Q_ParametrosPlugBoleto);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(TObject*) {
    if (!B_Envia->Enabled()) return;
    // With a boleto already generated, the click just queues the notification; date and
    // justification aren't checked again because nothing new is issued.
    if (NovoBoletoGerado) {
        if (servico_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            Informa(kNotificacaoGerada);
        else
            Erro("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro "
                 "está preenchido!");
        return;
    }
    // These checks apply here whether or not the date field is locked, unlike those in
    // VisualizaImprime.
    if (DataBaseVazia()) {
        Aviso(kDataBaseVazia);
        Abort();
    }
    if (Length(mmJustificativa->Text()) < kMinimoJustificativa) {
        Aviso(kJustificativaCurtaEnvio);
        Abort();
    }
    // The boleto is generated without its own notification: the one below is the only one queued.
    NovoBoletoGerado = servico_->GerarBoleto("M", "N", rdgValorDocumento->ItemIndex(), edtDataBase->Date(),
                                             mmJustificativa->Text(), true, false, false);
    // Without a boleto there is nothing to announce, so no notification is queued.
    if (!NovoBoletoGerado) return;
    // The flag is already set at this point. If queuing fails, the next click goes straight to the
    // notification and doesn't generate a second boleto.
    if (servico_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        Informa(kNotificacaoGerada);
    else
        Erro("Falha ao gerar Notificação de Envio de E-mail.");
}

// A column of the title's current account: its own (CT), or the bank's default one (CC) when the
// title has none.
static std::string ContaTitulo(const char* coluna, const char* nome) {
    // For NUMERO_CONTA named CONTA_CORRENTE_DEFAULT this gives CASE WHEN
    // T.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN CC.NUMERO_CONTA ELSE CT.NUMERO_CONTA END
    // CONTA_CORRENTE_DEFAULT. The text ends in a comma, so another column must follow it, and the
    // query needs the aliases T, CC and CT.
    return std::string("       CASE WHEN T.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN CC.") + coluna + " ELSE CT." + coluna +
           " END " + nome + ",\r\n";
}

// The homologation state of the title's species and account (the correspondent one when it has one).
static constexpr const char* kContaHomologada =
    "       NVL((SELECT TO_CHAR(H.HOMOLOGADO) FROM VORNA_FIN.HOMOLOGACAO_BOLETO H\r\n"
    "             WHERE H.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\r\n"
    "               AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)), '0')\r\n"
    "         conta_homologada";

// The billing address counts when both street and number are filled; Oracle trims blanks to null,
// so spaces don't count. One shared condition keeps street, district and postal code from being
// mixed between two addresses.
static constexpr const char* kEnderecoCobranca =
    "TRIM(CL.ENDERECO_COBRANCA) IS NOT NULL AND TRIM(CL.NUMERO_COBRANCA) IS NOT NULL";

// Returns the data for titles not yet settled (DATA_BAIXA is null), so a paid title gives no rows.
// Option 2 also replaces the due date with the base date. Callers must bind OPCAO_VALOR, DATA_BASE
// and TITULO_RECEBER; passing true further limits the result to species of type CO.
std::string SqlParametrosPlugBoleto(bool somenteCobranca) {
    const std::string cobranca = kEnderecoCobranca;
    // The inner query settles the amount and due date, and the outer one derives from them: an
    // amount of 200 with a 5 percent discount gives 10.00, and day 32 of a year ending in 5 gives
    // 0325. DISTINCT folds identical rows the joins may produce. For the abatement, instructions
    // of type S subtract and the others add; 10.50 is turned into 10,50 before conversion, so the
    // session must use a decimal comma.
    return std::string(
        "SELECT /*PRG# 9070*/ X.*,\r\n"
        "       ROUND(X.VALOR * X.DESCONTO / 100, 2) VALOR_DESCONTO,\r\n"
        "       TO_CHAR(X.DATA_VENCIMENTO, 'DDD') || TO_CHAR(X.DATA_VENCIMENTO, 'Y') VENCIMENTO_JULIANO,\r\n"
        "       VORNA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(X.CODIGO_BANCO, X.CODIGO_CEDENTE || X.DIGITO_CEDENTE)\r\n"
        "         CODIGO_CEDENTE_FORMATADO\r\n"
        "  FROM (SELECT DISTINCT\r\n"
        "       T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO_BANCO, T.DESCONTO, T.DATA_DESCONTO,\r\n"
        "       T.ID_INTEGRACAO_PLUGBOLETO,\r\n"
        "       NVL(DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(NF.NUMERO_PEDIDO), 'N', TO_CHAR(NF.NOTA_SAIDA),\r\n"
        "                  T.NUMERO_TITULO), T.NUMERO_TITULO) NUMERO_TITULO,\r\n"
        "       CAST(CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE\r\n"
        "                 WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL\r\n"
        "                 ELSE T.DATA_VENCIMENTO END AS DATE) DATA_VENCIMENTO,\r\n"
        "       NVL(CASE :OPCAO_VALOR\r\n"
        "             WHEN 0 THEN T.VALOR\r\n"
        "             WHEN 1 THEN VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER,\r\n"
        "                           CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END)\r\n"
        "             ELSE VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) END, 0)\r\n"
        "         VALOR,\r\n"
        "       REPLACE(REPLACE(REPLACE(CL.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,\r\n"
        "       CASE WHEN ") + cobranca + " THEN CL.ENDERECO_COBRANCA || ', ' || CL.NUMERO_COBRANCA\r\n"
        "            ELSE CL.ENDERECO || ', ' || CL.NUMERO END ENDERECO,\r\n"
        "       CASE WHEN " + cobranca + " THEN CL.BAIRRO_COBRANCA ELSE CL.BAIRRO END BAIRRO,\r\n"
        "       VORNA.SO_NUMERO(CASE WHEN " + cobranca + " THEN CL.CEP_COBRANCA ELSE CL.CEP END) CEP,\r\n"
        "       CID.NOME CIDADE, CID.UF,\r\n"
        "       CL.RAZAO_SOCIAL NOME_CLIENTE,\r\n"
        "       CASE WHEN ECT.CEP IS NOT NULL THEN ECT.CEP || ' ' || ECT.CIDADE || ' ' || ECT.UF\r\n"
        "            ELSE EMP.CEP || ' ' || EMP.CIDADE || ' ' || EMP.UF END COMPLEMENTO_CEDENTE,\r\n"
        "       EMP.CGC CNPJ, EMP.EMAIL_FINANCEIRO,\r\n"
        "       E.ID_ESPECIE_COBRANCA, E.MULTA,\r\n"
        "       LPAD(T.CODIGO_BANCO, 3, '0') CODIGO_BANCO,\r\n"
        "       CASE WHEN T.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN BCTC.LOCAL_PAGAMENTO ELSE B.LOCAL_PAGAMENTO END\r\n"
        "         LOCAL_PAGAMENTO,\r\n" +
        ContaTitulo("ACEITE_COBRANCA", "ACEITE_COBRANCA") +
        ContaTitulo("SEQUENCIAL_CONTA_CORRENTE", "SEQ_CONTA_CORRENTE_DEFAULT") +
        ContaTitulo("NUMERO_CONTA", "CONTA_CORRENTE_DEFAULT") + ContaTitulo("DIGITO", "DIGITO_CONTA_CORRENTE_DEFAULT") +
        ContaTitulo("CODIGO_CEDENTE", "CODIGO_CEDENTE") + ContaTitulo("DIGITO_CEDENTE", "DIGITO_CEDENTE") +
        "       NVL(CC.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,\r\n"
        "       'Brasil' SacadoEnderecoPais,\r\n"
        "       (SELECT NVL(SUM(DECODE(IC.TIPO_MODIFICACAO, 'S', -1, 1) *\r\n"
        "                       TO_NUMBER(NVL(REPLACE(VORNA.RETIRA_ESPACOS(IT.COMPLEMENTO), '.', ','), '0'))), 0)\r\n"
        "          FROM VORNA_FIN.INSTRUCAO_TITULO IT\r\n"
        "          JOIN VORNA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\r\n"
        "         WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
        "           AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'\r\n"
        "           AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.INSTRUCAO_BANCO IB\r\n"
        "                            WHERE IB.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\r\n"
        "                              AND IB.CODIGO_BANCO = T.CODIGO_BANCO AND IB.NAO_ENVIAR = 1)) DESCONTO_ABATIMENTO,\r\n"
        "       ROUND(T.VALOR * T.MULTA / 100, 2) VALOR_MULTA,\r\n"
        "       CAR.DIAS_PROTESTO, CAR.CODIGO_PROTESTO,\r\n"
        "       'true' hibrido,\r\n" +
        kContaHomologada + "\r\n"
        "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
        "  JOIN VORNA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
        "  JOIN VORNA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\r\n"
        "  JOIN VORNA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
        "  LEFT JOIN " + std::string(kInstrucaoClienteBoleto) + " ICL ON ICL.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\r\n"
        "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
        "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\r\n"
        "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\r\n"
        "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\r\n"
        "  LEFT JOIN VORNA_FIN.AGENCIA ACTC ON ACTC.SEQUENCIAL_AGENCIA = CTC.SEQUENCIAL_AGENCIA\r\n"
        "  LEFT JOIN VORNA_FIN.BANCO BCTC ON BCTC.CODIGO_BANCO = ACTC.CODIGO_BANCO\r\n"
        "  LEFT JOIN VORNA_FIS.EMPRESA ECT ON ECT.CODIGO_EMPRESA = CT.CODIGO_EMPRESA\r\n"
        "  LEFT JOIN VORNA_FIN.CARTEIRA CAR ON CAR.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA\r\n"
        "  LEFT JOIN VORNA_FIN.CEP CEPC\r\n"
        "    ON CEPC.CEP = CASE WHEN TRIM(CL.ENDERECO_COBRANCA) IS NOT NULL THEN CL.CEP_COBRANCA ELSE CL.CEP END\r\n"
        "  LEFT JOIN VORNA_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CEPC.CODIGO_CIDADE\r\n"
        "  LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, NS.NOTA_SAIDA, P.NUMERO_PEDIDO\r\n"
        "               FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R\r\n"
        "               LEFT JOIN VORNA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\r\n"
        "               LEFT JOIN VORNA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\r\n"
        "            ) NF ON NF.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER\r\n"
        "   AND T.DATA_BAIXA IS NULL\r\n" +
        (somenteCobranca ? "   AND E.TIPO = 'CO'\r\n" : "") +
        "       ) X";
}

void ParametrosObservacaoPlugBoleto(TQuery& observacao, TQuery& registro) {
    // With the query closed or empty, both parameters become 0 instead of a field being read
    // without a row. Otherwise the padded bank code is bound as a number, so 001 becomes 1.
    const bool linha = registro.Active() && !registro.IsEmpty();
    observacao.ParamByName("BANCO").SetAsFloat(linha ? registro.FieldByName("CODIGO_BANCO")->AsFloat() : 0);
    observacao.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetAsFloat(linha ? registro.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsFloat() : 0);
}

// The account's note is used when the account asks for it, otherwise the bank's. The outer join
// keeps the bank's note available when the account isn't found, while an unknown bank gives no
// row.
std::string SqlObservacaoPlugBoleto() {
    return "SELECT CASE WHEN CC.UTILIZA_OBSERVACAO_BOLETO = 1 THEN CC.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END\r\n"
           "         OBSERVACAO_BOLETO\r\n"
           "  FROM VORNA_FIN.BANCO B\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\r\n"
           " WHERE B.CODIGO_BANCO = :BANCO";
}

// The outer joins keep the title's row even when its account, company or bank is missing. The
// company's CNPJ follows the correspondent account when there is one, but the print type comes
// from the bank's default account and falls back to 0.
std::string SqlSolicitaPlugBoleto() {
    return std::string(
               "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, EC.CGC CNPJ,\r\n"
               "       NVL(CC.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,\r\n") +
           kContaHomologada + "\r\n"
           "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CA\r\n"
           "    ON CA.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE)\r\n"
           "  LEFT JOIN VORNA_FIS.EMPRESA EC ON EC.CODIGO_EMPRESA = CA.CODIGO_EMPRESA\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\r\n"
           " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER";
}

}  // namespace vorna
