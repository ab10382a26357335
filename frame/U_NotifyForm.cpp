// The notification form: recipients of the caller's entities with their e-mails of the process's
// kind, the senders of the process, subject and message (with stored texts to pick), attachments,
// and the send that checks the list, remembers new addresses and queues one notification per
// selected recipient.
#include <filesystem>

#include "frame/U_Funcoes.h"
#include "frame/U_Notify.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

// The condition 1 = 2 is false for every row, so the query brings the columns and their types but
// no data. PreencheDestinatarios then appends the rows by hand, which is why each field it fills
// must be named here.
constexpr const char* kDestinatarioVazio =
    " SELECT 0 SELECIONADO,\r\n"
    "        e.ID_ENTIDADE,\r\n"
    "        e.CODIGO_ENTIDADE CODIGO_CLIENTE,\r\n"
    "        e.NOME RAZAO_SOCIAL,\r\n"
    "        e.E_MAIL EMAIL\r\n"
    "  FROM vorna_ven.entidade e\r\n"
    " WHERE 1 = 2";

// The process's default sender first, then the addresses of the user's own entity.
constexpr const char* kRemetente =
    "SELECT /*PRG #8105*/ p.REMETENTE_DEFAULT, 0 ORDEM\r\n"
    "  FROM vorna.processo_notificacao p\r\n"
    " WHERE p.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO\r\n"
    "UNION ALL\r\n"
    "SELECT ee.EMAIL REMETENTE_DEFAULT, 1 ORDEM\r\n"
    "  FROM vorna_rh.funcionario f\r\n"
    "  JOIN vorna_ven.entidade_email ee ON ee.ID_ENTIDADE = f.ID_ENTIDADE\r\n"
    " WHERE TRIM(f.USERNAME) = TRIM(:USUARIO)\r\n"
    " ORDER BY 2, 1";

// One row per address of the entity; an entity without addresses still gives its row.
constexpr const char* kEntidade =
    "SELECT /*PRG #8105*/ e.CODIGO_ENTIDADE, e.NOME, ee.EMAIL, NVL(ee.TIPO_MAIL, 'PE') TIPO_MAIL\r\n"
    "  FROM vorna_ven.entidade e\r\n"
    "  LEFT JOIN vorna_ven.entidade_email ee ON ee.ID_ENTIDADE = e.ID_ENTIDADE\r\n"
    " WHERE e.ID_ENTIDADE = :ID_ENTIDADE\r\n"
    " ORDER BY ee.ID_ENTIDADE_EMAIL";

// The block leaves the commit to the caller, so that a notification and its files are one unit.
constexpr const char* kInserirNotificacao =
    "BEGIN /*PRG #8105*/\r\n"
    "  INSERT INTO vorna.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao,\r\n"
    "    tipo, remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)\r\n"
    "  VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER),\r\n"
    "    :TIPO, :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA);\r\n"
    "END;";

// Unlike kInserirEmail this statement has no COMMIT, so the file's row stays in the same open
// transaction as its notification. ID_NOTIFICACAO must be the key given to kInserirNotificacao,
// while the row's own key comes from the sequence.
constexpr const char* kInserirAnexo =
    "INSERT /*PRG #8105*/ INTO vorna.notificacao_anexo (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)\r\n"
    "VALUES (VORNA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)";

// Gives a row when the entity already holds the address under this kind. Case is ignored, but the
// kind counts: an address stored only as FI is not found when looked up as CO.
constexpr const char* kLocalizaEmail =
    "SELECT /*PRG #8105*/ 1 FROM VORNA_VEN.ENTIDADE_EMAIL\r\n"
    " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO_EMAIL AND LOWER(EMAIL) = LOWER(:EMAIL)";

// The COMMIT inside the block ends the whole transaction of the session, not just this insert. Run
// between a notification and its files it would split them, so new addresses have to be stored
// before the first notification is inserted.
constexpr const char* kInserirEmail =
    "BEGIN /*PRG #8105*/\r\n"
    "  INSERT INTO VORNA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)\r\n"
    "  VALUES (VORNA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL);\r\n"
    "  COMMIT;\r\n"
    "END;";

// The entity's other addresses, the kind shown by name.
constexpr const char* kPesquisaEmail =
    "SELECT /*PRG #8105*/ ee.EMAIL \"Email\",\r\n"
    "       DECODE(NVL(ee.TIPO_MAIL, 'PE'), 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial',\r\n"
    "              'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') \"Tipo de Email\"\r\n"
    "  FROM vorna_ven.entidade_email ee\r\n"
    "  JOIN vorna_ven.entidade e ON e.ID_ENTIDADE = ee.ID_ENTIDADE\r\n"
    " WHERE e.CODIGO_ENTIDADE = :CODIGO_CLIENTE\r\n"
    "   AND NVL(ee.TIPO_MAIL, 'PE') <> :TIPO_MAIL";

// The search is limited to the texts of the form's process. What it returns is bound as
// ID_AUTO_TEXTO in kAutoTexto, so the key has to stay among the columns.
constexpr const char* kPesquisaAutoTexto =
    "SELECT /*PRG #8105*/ ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\"\r\n"
    "  FROM vorna.auto_texto\r\n"
    " WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO";

// Reads the chosen text again by its key. The process is tested too, so a key that belongs to
// another process gives no row and the form stays as it was.
constexpr const char* kAutoTexto =
    "SELECT /*PRG #8105*/ ASSUNTO, MENSAGEM FROM vorna.auto_texto\r\n"
    " WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO AND ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO";

// Only creates the query and sets its text; the code that uses it binds the parameters and opens
// it. The query belongs to dono, so the returned pointer must not be deleted by the caller.
TQuery* Consulta(TComponent* dono, const char* nome, const char* sql) {
    TQuery* q = CreateComponent<TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

// The order matters: the controls are bound to the data sources made by CriaConsultas, and
// FormCreate uses the grid view and the style made by CriaControles. Recipients are not loaded
// here; gerenciarNotificacoes has to be called before the form is shown.
TF_Notify::TF_Notify(TComponent* owner) : TF_Single_Form5(owner) {
    SetName("F_Notify");
    SetCaption("Notificação");
    CriaConsultas();
    CriaControles();
    OnShow = [this](TObject* s) { FormShow(s); };
    FormCreate(this);
}

// The attachments go first, then the global search pointer, then the components. The pointer is
// cleared only when it still refers to the search form this object created, so one that belongs to
// other code is left alone. Clearing it after DestroyComponents would leave it pointing for a
// moment at a destroyed form.
TF_Notify::~TF_Notify() {
    FormDestroy(this);
    if (pesquisaPropria_ && F_PesquisaGlobal2 == pesquisaPropria_) F_PesquisaGlobal2 = nullptr;
    DestroyComponents();
}

void TF_Notify::CriaConsultas() {
    qryDestinatario = Consulta(this, "qryDestinatario", kDestinatarioVazio);
    // The recipients live only in the cache: the update object has no statements.
    updDestinatario = CreateComponent<TUpdateSQL>(this, "updDestinatario");
    // With cached updates the appended and edited rows stay in memory. Posting a row, as the check
    // box and the address cell do, therefore changes nothing in vorna_ven.entidade.
    qryDestinatario->SetCachedUpdates(true);
    qryDestinatario->SetUpdateObject(updDestinatario);
    dsDestinatario = CreateComponent<TDataSource>(this, "dsDestinatario");
    dsDestinatario->SetDataSet(qryDestinatario);
    qryRemetente = Consulta(this, "qryRemetente", kRemetente);
    dsRemetente = CreateComponent<TDataSource>(this, "dsRemetente");
    dsRemetente->SetDataSet(qryRemetente);
    qryEntidade = Consulta(this, "qryEntidade", kEntidade);
    qryInserirNotificacoes = Consulta(this, "qryInserirNotificacoes", kInserirNotificacao);
    qryInserirAnexoNotificacao = Consulta(this, "qryInserirAnexoNotificacao", kInserirAnexo);
    qryLocalizaEmailEntidade = Consulta(this, "qryLocalizaEmailEntidade", kLocalizaEmail);
    qryInserirEmailEntidade = Consulta(this, "qryInserirEmailEntidade", kInserirEmail);
}

// Builds the controls and ties each button to its handler. The handlers capture this, so they may
// run only while the form is alive. The names given here are also how a scripted user finds the
// controls, so renaming one breaks such a script.
void TF_Notify::CriaControles() {
    btnEnviar = CriaBotao(this, ToolBar1, "btnEnviar", "&Enviar", "Enviar Notificação",
                          [this](TObject* s) { btnEnviarClick(s); });
    btnEnviar->Layout = TButtonLayout::blGlyphTop;

    lblRemetente = CriaControle<TLabel>(this, "lblRemetente", this, "Remetente");
    cmbRemetente = CriaControle<TcxLookupComboBox>(this, "cmbRemetente", this);
    cmbRemetente->SetListSource(dsRemetente);
    // Key and shown text are the same field, so the value of the combo is the sender's address
    // itself. MontaNotificacoes reads it without going back to qryRemetente.
    cmbRemetente->SetKeyField("REMETENTE_DEFAULT");
    cmbRemetente->SetListField("REMETENTE_DEFAULT");
    lblAssunto = CriaControle<TLabel>(this, "lblAssunto", this, "Assunto");
    edtAssunto = CriaControle<TEdit>(this, "edtAssunto", this);
    lblAssunto->FocusControl = edtAssunto;
    btnLocalizarAssunto = CriaBotao(this, this, "btnLocalizarAssunto", "", "Selecionar o Assunto",
                                    [this](TObject* s) { btnLocalizarAssuntoClick(s); });
    lblMensagem = CriaControle<TLabel>(this, "lblMensagem", this, "Mensagem");
    meMensagens = CriaControle<TMemo>(this, "meMensagens", this);
    lblMensagem->FocusControl = meMensagens;

    grpDestinatarios = CriaControle<TGroupBox>(this, "grpDestinatarios", this, "Destinatários");
    grdDestinatario = CriaControle<TcxGrid>(this, "grdDestinatario", grpDestinatarios);
    grdDestinatarioLevel1 = CreateComponent<TcxGridLevel>(this, "grdDestinatarioLevel1");
    grdDestinatarioDBTableView1 = CreateComponent<TcxGridDBTableView>(this, "grdDestinatarioDBTableView1");
    TcxGridDBTableView& vista = *grdDestinatarioDBTableView1;
    vista.GroupByBox = false;
    vista.SetDataSource(dsDestinatario);
    grdDestinatarioLevel1->SetGridView(&vista);
    grdDestinatario->AddLevel(grdDestinatarioLevel1);
    // Creates one column of the grid. Only the mark and the address are created with edita true;
    // code and name come from the entity and cannot be changed.
    auto coluna = [&](const char* nome, const char* campo, const char* titulo, bool edita) {
        TcxGridDBColumn* c = vista.CreateColumn(nome);
        c->FieldName = campo;
        c->Caption = titulo;
        c->Editing = edita;
        return c;
    };
    grdDestinatarioSELECIONADO = coluna("grdDestinatarioSELECIONADO", "SELECIONADO", "", true);
    // The mark is a check box: 1 checked, 0 not, posted as soon as it is clicked.
    TcxCheckBoxProperties& marca = grdDestinatarioSELECIONADO->UseCheckBox();
    marca.ValueChecked = Variant(1);
    marca.ValueUnchecked = Variant(0);
    marca.ImmediatePost = true;
    grdDestinatarioCODIGO_CLIENTE = coluna("grdDestinatarioCODIGO_CLIENTE", "CODIGO_CLIENTE", "Código", false);
    grdDestinatarioRAZAO_SOCIAL = coluna("grdDestinatarioRAZAO_SOCIAL", "RAZAO_SOCIAL", "Razão Social", false);
    grdDestinatarioEMAIL = coluna("grdDestinatarioEMAIL", "EMAIL", "e-mail", true);
    btnEmailDestinatario = CriaBotao(this, grpDestinatarios, "btnEmailDestinatario", "", "",
                                     [this](TObject* s) { btnEmailDestinatarioClick(s); });
    b_SelecionarTodos = CriaBotao(this, grpDestinatarios, "b_SelecionarTodos", "", "Selecionar Todos",
                                  [this](TObject* s) { b_SelecionarTodosClick(s); });
    b_DesmarcarTodos = CriaBotao(this, grpDestinatarios, "b_DesmarcarTodos", "", "Desmarcar Todos",
                                 [this](TObject* s) { b_DesmarcarTodosClick(s); });
    b_InverterSelecao = CriaBotao(this, grpDestinatarios, "b_InverterSelecao", "", "Inverter Seleção",
                                  [this](TObject* s) { b_InverterSelecaoClick(s); });

    pnlAnexo = CriaControle<TPanel>(this, "pnlAnexo", this);
    lblAnexo = CriaControle<TLabel>(this, "lblAnexo", pnlAnexo, "Anexo");
    btnAnexarArquivo = CriaBotao(this, pnlAnexo, "btnAnexarArquivo", "Anexar Arquivo", "",
                                 [this](TObject* s) { btnAnexarArquivoClick(s); });
    btnRemoverAnexo = CriaBotao(this, pnlAnexo, "btnRemoverAnexo", "Remover Anexo", "",
                                [this](TObject* s) { btnRemoverAnexoClick(s); });
    lvAnexos = CriaControle<TListView>(this, "lvAnexos", pnlAnexo);
    lvAnexos->Columns = {{"Arquivo", 300}, {"Tamanho", 100}};
    lvAnexos->OnDblClick = [this](TObject* s) { lvAnexosDblClick(s); };
    opdCaminhoDocumento = CreateComponent<TOpenDialog>(this, "opdCaminhoDocumento");
    opdCaminhoDocumento->Filter = "*.*";
    cxStyleRepository1 = CreateComponent<TcxStyleRepository>(this, "cxStyleRepository1");
    cxStyleConteudo = cxStyleRepository1->CreateItem("cxStyleConteudo");
}

// Uses the global search form if there is one and otherwise creates its own, noting it in
// pesquisaPropria_ so that the destructor knows which case it was.
void TF_Notify::FormCreate(TObject*) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = pesquisaPropria_ = new TF_PesquisaGlobal2(this);
    grdDestinatarioDBTableView1->Styles.Content = cxStyleConteudo;
    listaAnexos_.clear();
}

// Attachments added by the caller before the form is shown are only in listaAnexos_; this puts
// them in the visible list. Those the user adds later are listed by btnAnexarArquivoClick itself.
void TF_Notify::FormShow(TObject*) {
    for (const auto& a : listaAnexos_) ListaAnexoNaTela(*a);
}

void TF_Notify::FormDestroy(TObject*) { listaAnexos_.clear(); }

// Closing drops the rows held in the cache, and since the query selects none the dataset opens
// empty again. A second call of gerenciarNotificacoes thus does not add to the recipients of the
// first.
void TF_Notify::AbreDestinatarioVazio() {
    qryDestinatario->Close();
    qryDestinatario->Open();
}

// Prepares the form for one process and one set of entities, and must run before the form is
// shown. The process, table and company are stored because MontaNotificacoes copies them into each
// notification much later, when the user sends.
void TF_Notify::gerenciarNotificacoes(const std::string& tabela, const TListaEntidades& ListaEntidade,
                                      bool vExibiListaAnexos, double vCodigoEmpresa, double idTipoProcesso) {
    idProcesso_ = idTipoProcesso;
    vTabela_ = tabela;
    codigoEmpresa_ = vCodigoEmpresa;
    pnlAnexo->SetVisible(vExibiListaAnexos);
    // Without the attachment panel the message takes over its space: 378 instead of 248, which is
    // 130 more.
    meMensagens->Height = vExibiListaAnexos ? 248 : 378;
    AbreDestinatarioVazio();
    qryRemetente->Close();
    qryRemetente->ParamByName("ID_PROCESSO").SetAsFloat(idProcesso_);
    qryRemetente->ParamByName("USUARIO").SetAsString(Trim(RetornaUsuarioBanco()));
    qryRemetente->Open();
    grdDestinatarioCODIGO_CLIENTE->Caption = "Código";
    // The query sorts by ORDEM first, so the process's default sender (0) comes before the user's
    // own addresses (1) and is preselected. If the process gives no row, the first of the user's
    // addresses in alphabetical order is taken. With no rows at all the combo keeps its value.
    if (!qryRemetente->IsEmpty()) {
        qryRemetente->First();
        cmbRemetente->SetKeyValue(qryRemetente->FieldByName("REMETENTE_DEFAULT")->AsVariant());
    }
    PreencheDestinatarios(ListaEntidade);
    // Only the address of the list is kept, not a copy. The caller's list and the entities it
    // points to must live until the form has finished sending, because MontaNotificacoes goes
    // through them again.
    ListaEntidades_ = &ListaEntidade;
}

// Makes one marked row per entity, however many addresses it has. The first row read creates the
// recipient, and later rows can only add to its address. With tipo FI and addresses of kinds FI,
// PE and FI, the first fills the row, the second is skipped and the third is joined after a
// semicolon. An entity that the query does not find gets no row.
void TF_Notify::PreencheDestinatarios(const TListaEntidades& entidades) {
    const std::string tipo = TipoEmailProcesso("");
    for (const auto& item : entidades) {
        // An item without an object has no id to look up and is skipped.
        if (!item.objeto) continue;
        qryEntidade->Close();
        qryEntidade->ParamByName("ID_ENTIDADE").SetAsVariant(item.objeto->idEntidade);
        qryEntidade->Open();
        bool primeira = true;
        for (; !qryEntidade->Eof(); qryEntidade->Next()) {
            // A process without a kind matches no address, so its recipients start without one and
            // the user has to fill it in.
            const bool doTipo = !tipo.empty() && qryEntidade->FieldByName("TIPO_MAIL")->AsString() == tipo;
            const std::string email = qryEntidade->FieldByName("EMAIL")->AsString();
            if (primeira) {
                qryDestinatario->Append();
                qryDestinatario->FieldByName("SELECIONADO")->SetAsInteger(1);
                qryDestinatario->FieldByName("CODIGO_CLIENTE")->SetAsVariant(qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsVariant());
                qryDestinatario->FieldByName("RAZAO_SOCIAL")->SetAsString(qryEntidade->FieldByName("NOME")->AsString());
                qryDestinatario->FieldByName("ID_ENTIDADE")->SetAsVariant(item.objeto->idEntidade);
                qryDestinatario->FieldByName("EMAIL")->SetAsString(doTipo ? email : "");
                qryDestinatario->Post();
                primeira = false;
            } else if (doTipo) {
                // The recipient appended for this entity is still the current row, which is the
                // one AcrescentaEmail changes.
                AcrescentaEmail(email);
            }
        }
        qryEntidade->Close();
    }
    if (!qryDestinatario->IsEmpty()) qryDestinatario->First();
}

// Adds an address to the current recipient row, after a ";" when it already holds one.
void TF_Notify::AcrescentaEmail(const std::string& email) {
    TField* campo = qryDestinatario->FieldByName("EMAIL");
    const std::string atual = campo->AsString();
    // The dataset must be in edit state before a field is set, and the Post returns it to
    // browsing. A cell holding only blanks counts as empty, so the new address replaces it;
    // otherwise "a" and "b" become "a;b".
    qryDestinatario->Edit();
    campo->SetAsString(Trim(atual).empty() ? email : atual + ";" + email);
    qryDestinatario->Post();
}

// Keeps its own copy, so the caller's object may go away. Each copy has its own allocation, so the
// pointers lent by MontaNotificacoes do not depend on where the vector keeps its elements. The
// idEntidade argument replaces whatever the attachment carried.
bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    auto copia = std::make_unique<TAnexo>(anexo);
    copia->idEntidade = Variant(idEntidade);
    const std::string nome = VarToStr(copia->nomeArquivo);
    // The name alone identifies an attachment, in the visible list as well as in removerAnexo. Two
    // files of the same name from different folders are therefore refused, and so are names that
    // differ only in case, such as "Lista.pdf" and "LISTA.PDF".
    for (const auto& a : listaAnexos_)
        if (AnsiUpperCase(VarToStr(a->nomeArquivo)) == AnsiUpperCase(nome)) {
            MessageDlg("ATENÇÃO: O Arquivo \" " + nome + "\" já foi anexado. Por favor verifique.", mtWarning, {mbOK});
            return false;
        }
    listaAnexos_.push_back(std::move(copia));
    return true;
}

// Stops at the first match, which is the only one because adicionarAnexo refuses repeated names.
// The return right after erase is needed: the iterator is no longer valid and the loop must not
// advance it. An unknown name does nothing.
void TF_Notify::removerAnexo(const std::string& nomeArquivo) {
    for (auto it = listaAnexos_.begin(); it != listaAnexos_.end(); ++it)
        if (VarToStr((*it)->nomeArquivo) == nomeArquivo) {
            listaAnexos_.erase(it);
            return;
        }
}

// The caption must be the attachment's exact name, since removing and opening both find the file
// by comparing it.
void TF_Notify::ListaAnexoNaTela(const TAnexo& anexo) {
    lvAnexos->Add(VarToStr(anexo.nomeArquivo), {VarToStr(anexo.tamanhoArquivo)});
}

void TF_Notify::btnAnexarArquivoClick(TObject*) {
    if (!opdCaminhoDocumento->Execute()) return;
    const std::string caminho = opdCaminhoDocumento->FileName;
    std::error_code erro;
    // The overload with an error code does not throw. A path that cannot be read, does not exist
    // or is a folder simply adds nothing.
    if (!std::filesystem::is_regular_file(caminho, erro)) return;
    TAnexo anexo;
    anexo.nomeArquivo = Variant(std::filesystem::path(caminho).filename().string());
    anexo.caminhoArquivo = Variant(caminho);
    anexo.tamanhoArquivo = Variant(getTamanhoArquivoFormatado(caminho));
    // Shown only if it was accepted, so the screen and listaAnexos_ keep the same entries.
    if (adicionarAnexo(anexo, 0)) ListaAnexoNaTela(anexo);
}

void TF_Notify::btnRemoverAnexoClick(TObject*) {
    const int i = lvAnexos->ItemIndex();
    if (i < 0) return;
    // The name is copied before the line is deleted, because afterwards index i belongs to another
    // line or to none.
    const std::string nome = lvAnexos->Items(i).Caption;
    lvAnexos->Delete(i);
    removerAnexo(nome);
}

void TF_Notify::lvAnexosDblClick(TObject*) {
    const TListItem* item = lvAnexos->Selected();
    if (!item) return;
    for (const auto& a : listaAnexos_)
        if (VarToStr(a->nomeArquivo) == item->Caption) {
            ShellOpenDocument(VarToStr(a->caminhoArquivo));
            return;
        }
}

void TF_Notify::b_SelecionarTodosClick(TObject*) { MarcaLinhas(*qryDestinatario, "SELECIONADO", TMarcacao::Todos); }
void TF_Notify::b_DesmarcarTodosClick(TObject*) { MarcaLinhas(*qryDestinatario, "SELECIONADO", TMarcacao::Nenhum); }
void TF_Notify::b_InverterSelecaoClick(TObject*) { MarcaLinhas(*qryDestinatario, "SELECIONADO", TMarcacao::Inverte); }

// Tells whether at least one row is marked, stopping at the first. The grid shares this dataset's
// cursor, so the position is noted and restored and the user's current line does not move. An
// empty dataset has no position to restore.
bool TF_Notify::existeDestinatarioSelecionado() {
    if (!qryDestinatario->Active()) return false;
    const int atual = qryDestinatario->RecNo();
    bool algum = false;
    for (qryDestinatario->First(); !qryDestinatario->Eof() && !algum; qryDestinatario->Next())
        algum = qryDestinatario->FieldByName("SELECIONADO")->AsInteger() == 1;
    if (!qryDestinatario->IsEmpty()) qryDestinatario->SetRecNo(atual);
    return algum;
}

void TF_Notify::btnEmailDestinatarioClick(TObject*) {
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty()) return;
    // An address still being typed is posted first, so that the picked one is joined to it and not
    // to the older value.
    if (qryDestinatario->State() != dsBrowse) qryDestinatario->Post();
    // Offers the client's addresses of other kinds, as those of the process's own kind were filled
    // in by PreencheDestinatarios. The kind must not be empty: Oracle treats an empty text as
    // NULL, and a <> comparison with NULL keeps no row.
    const Variant escolhido = PesquisaGlobal2().Open(
        kPesquisaEmail, 1, 2, 3, pgWordSearch,
        {{"CODIGO_CLIENTE", qryDestinatario->FieldByName("CODIGO_CLIENTE")->AsVariant()},
         {"TIPO_MAIL", Variant(TipoEmailProcesso("TODOS"))}});
    if (escolhido.IsNull() || escolhido.IsEmpty()) return;
    AcrescentaEmail(VarToStr(escolhido));
}

// Lets the user pick a stored text. Its subject replaces the one on the form, but its message is
// added below what is already typed, so picking two texts gives both messages and the second
// subject.
void TF_Notify::btnLocalizarAssuntoClick(TObject*) {
    const Variant escolhido =
        PesquisaGlobal2().Open(kPesquisaAutoTexto, 1, 2, 3, pgWordSearch, {{"ID_PROCESSO", Variant(idProcesso_)}});
    if (escolhido.IsNull() || escolhido.IsEmpty()) return;
    TQuery texto;
    texto.SetDatabaseName("Data_Base");
    texto.SQL.SetText(kAutoTexto);
    texto.ParamByName("ID_AUTO_TEXTO").SetAsVariant(escolhido);
    texto.ParamByName("ID_PROCESSO").SetAsFloat(idProcesso_);
    texto.Open();
    if (texto.IsEmpty()) return;
    edtAssunto->SetText(texto.FieldByName("ASSUNTO")->AsString());
    // linhas is a copy of the memo's lines, so the appended text appears only once SetLines hands
    // it back.
    TStringList linhas = meMensagens->Lines();
    TStringList novas;
    novas.SetText(texto.FieldByName("MENSAGEM")->AsString());
    linhas.Append(novas);
    meMensagens->SetLines(linhas);
}

// Builds one notification per marked row, all with the same subject, message and sender. It leaves
// the cursor past the last recipient. The attachments and entities are lent, not copied, so the
// result must be destroyed before listaAnexos_ or the caller's entities change.
std::unique_ptr<TListaNotificacoes> TF_Notify::MontaNotificacoes() {
    auto lista = std::make_unique<TListaNotificacoes>();
    const std::string remetente = VarToStr(cmbRemetente->KeyValue());
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        if (qryDestinatario->FieldByName("SELECIONADO")->AsInteger() != 1) continue;
        auto n = std::make_unique<TNotificacoes>();
        n->assunto = Variant(edtAssunto->Text());
        n->mensagem = Variant(meMensagens->Text());
        n->remetente = Variant(remetente);
        n->destinatario = Variant(qryDestinatario->FieldByName("EMAIL")->AsString());
        n->tabela = Variant(vTabela_);
        n->chave = Variant(qryDestinatario->FieldByName("ID_ENTIDADE")->AsString());
        n->nome = Variant(qryDestinatario->FieldByName("RAZAO_SOCIAL")->AsString());
        n->idProcesso = Variant(idProcesso_);
        n->codigoEmpresa = Variant(codigoEmpresa_);
        for (const auto& a : listaAnexos_) n->emprestarAnexo(a.get());
        // Finds the entity behind the row by comparing ids as text, since chave holds the id as a
        // string. Without a match the notification goes on without an entity.
        if (ListaEntidades_)
            for (const auto& item : *ListaEntidades_)
                if (item.objeto && VarToStr(item.objeto->idEntidade) == VarToStr(n->chave)) {
                    n->emprestarEntidade(item.objeto);
                    break;
                }
        // The key is read out beforehand because n is moved in the same call, and the order in
        // which arguments are evaluated is not fixed.
        const std::string chave = VarToStr(n->chave);
        lista->Add(chave, std::move(n));
    }
    return lista;
}

// Sends in a fixed order: confirm, check the marks, build the list, validate it, store the
// addresses, then queue. Validation comes before anything is stored, so a rejected list leaves no
// trace.
void TF_Notify::btnEnviarClick(TObject*) {
    if (MessageDlg("Deseja Enviar as Notificações?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // A cell still in edit is posted before the rows are scanned, so the list is built from the
    // address or mark the user sees.
    if (qryDestinatario->Active() && qryDestinatario->State() != dsBrowse) qryDestinatario->Post();
    if (!existeDestinatarioSelecionado()) {
        MessageDlg("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.", mtWarning, {mbOK});
        return;
    }
    try {
        std::unique_ptr<TListaNotificacoes> lista = MontaNotificacoes();
        // A list that fails the check keeps the form open with what the user typed.
        if (!validarListaDeEmail(*lista)) return;
        gravarEmailsEntidade(*lista);
        if (notificar(*lista)) MessageDlg("Notificações Geradas com Sucesso!", mtWarning, {mbOK});
        // The list borrows the form's attachments, so it is released before the form is told to
        // close.
        lista.reset();
        B_Sair->Click();
    } catch (const EAbort&) {
        // EAbort is the silent exception, so it passes on without a message. This handler must
        // stay before the general one, which would otherwise report it as an error.
        throw;
    } catch (const std::exception& e) {
        // An exception thrown while sending skips the click on B_Sair, so the form stays open with
        // its contents and the user can try again.
        MessageDlg(std::string("Erro: ") + e.what(), mtWarning, {mbOK});
    }
}

}  // namespace vorna
