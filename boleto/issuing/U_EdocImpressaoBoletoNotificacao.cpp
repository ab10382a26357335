// The boleto e-mail of the boleto service form: when a title's company mails its boletos, the
// boleto PDF goes into the notification queue for the client's finance addresses, with the
// company's auto-text as subject and message and the title's data as their tags. The mail itself
// is sent outside the library.
#include <filesystem>
#include <memory>
#include <string>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "platform/db/ReservaEnvio.h"
#include "frame/U_Notify.h"
#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

// The company's switch, its auto-text and notification process, the client and the title's
// company and invoice: one row per invoice of the title.
constexpr const char* kDadosEmail =
    "SELECT /*PRG# 9070*/ p.ENVIAR_EMAIL_BOLETO, p.ID_AUTO_TEXTO, a.ASSUNTO, a.MENSAGEM,\r\n"
    "       pn.REMETENTE_DEFAULT, pn.ID_PROCESSO_NOTIFICACAO,\r\n"
    "       c.ID_ENTIDADE, c.RAZAO_SOCIAL, c.CGC CLIENTE_CNPJ,\r\n"
    "       t.CODIGO_EMPRESA, t.SEQUENCIAL_TITULO_RECEBER, t.DATA_VENCIMENTO,\r\n"
    "       e.CGC EMPRESA_CNPJ, e.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, e.ENDERECO EMPRESA_ENDERECO,\r\n"
    "       e.CEP EMPRESA_CEP, e.UF EMPRESA_UF, e.CIDADE EMPRESA_CIDADE,\r\n"
    "       ns.NOTA_SAIDA\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIN.PARAMETROS p ON p.CODIGO_EMPRESA = t.CODIGO_EMPRESA\r\n"
    "  JOIN VORNA_FIN.CLIENTE c ON c.CODIGO_CLIENTE = t.CODIGO_CLIENTE\r\n"
    "  JOIN VORNA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA\r\n"
    "  LEFT JOIN VORNA.AUTO_TEXTO a ON a.ID_AUTO_TEXTO = p.ID_AUTO_TEXTO\r\n"
    "  LEFT JOIN VORNA.PROCESSO_NOTIFICACAO pn ON pn.ID_PROCESSO_NOTIFICACAO = a.ID_PROCESSO_NOTIFICACAO\r\n"
    "  LEFT JOIN VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER r ON r.SEQUENCIAL_TITULO_RECEBER = t.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  LEFT JOIN VORNA_MAT.NOTA_SAIDA ns ON ns.SEQUENCIAL_NOTA_SAIDA = r.SEQUENCIAL_NOTA_SAIDA\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    "   AND p.ENVIAR_EMAIL_BOLETO = 1";

// The entity's finance addresses ("FI"), in the order they were registered.
constexpr const char* kEntidade =
    "SELECT /*PRG# 9070*/ en.CODIGO_ENTIDADE, en.NOME, em.EMAIL\r\n"
    "  FROM VORNA_VEN.ENTIDADE en\r\n"
    "  JOIN VORNA_VEN.ENTIDADE_EMAIL em ON em.ID_ENTIDADE = en.ID_ENTIDADE\r\n"
    " WHERE en.ID_ENTIDADE = :id_entidade\r\n"
    "   AND em.TIPO_MAIL = 'FI'\r\n"
    " ORDER BY em.ID_ENTIDADE_EMAIL";

// Tests the same switch as kDadosEmail but without joining the client and the company. This lets
// the caller tell a company that does not mail boletos, which is passed over quietly, from one
// that does but whose full data yields no row, which is reported.
constexpr const char* kEmpresaEnviaBoleto =
    "SELECT 1\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER t\r\n"
    "  JOIN VORNA_FIN.PARAMETROS p ON p.CODIGO_EMPRESA = t.CODIGO_EMPRESA\r\n"
    " WHERE t.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    "   AND p.ENVIAR_EMAIL_BOLETO = 1";

// The tags of the title's data, in the order the queue receives them; the client's summaries go
// empty.
constexpr const char* kTagsEmpresa[][2] = {
    {"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},     {"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
    {"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"}, {"<EMPRESA_CEP>", "EMPRESA_CEP"},
    {"<EMPRESA_UF>", "EMPRESA_UF"},         {"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"},
    {"<CLIENTE_CNPJ>", "CLIENTE_CNPJ"},     {"<CLIENTE_RAZAO_SOCIAL>", "RAZAO_SOCIAL"}};
// Unlike the two tables of pairs, these tags have no column in kDadosEmail, so only their names
// are listed.
constexpr const char* kTagsResumoCliente[] = {
    "<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",  "<CLIENTE_TOTAL_VENCER>",
    "<CLIENTE_LISTA_ABERTOS>",   "<CLIENTE_TOTAL_ABERTOS>",   "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"};
// These two are sent as the field's text, not as its raw value. The invoice comes through LEFT
// JOINs, so a title without one still has its row.
constexpr const char* kTagsTitulo[][2] = {{"<TITULO_DATA_VENCIMENTO>", "DATA_VENCIMENTO"},
                                          {"<TITULO_NUMERO_NOTA>", "NOTA_SAIDA"}};

// A title without a row in PARAMETROS gives the same answer as one whose company has the switch
// off.
bool EmpresaEnviaBoleto(double titulo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kEmpresaEnviaBoleto);
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(titulo);
    q.Open();
    return !q.IsEmpty();
}

// Reads from the current row to the end, so the query is used up afterwards. Rows A and B give
// "A;B"; no rows give an empty string, which the caller takes as nobody to write to.
std::string Destinatarios(TQuery& entidade) {
    std::string out;
    for (; !entidade.Eof(); entidade.Next())
        out += (out.empty() ? "" : ";") + entidade.FieldByName("EMAIL")->AsString();
    return out;
}

// The notification of the row, with its tags.
std::unique_ptr<TNotificacoes> Notificacao(TQuery& dados, const std::string& destinatarios) {
    // Reads only the row the query stands on. A title with several invoices has several rows, and
    // the notification carries the invoice number of the first.
    auto n = std::make_unique<TNotificacoes>();
    const auto campo = [&dados](const char* c) { return dados.FieldByName(c)->Value(); };
    // The title's key also names the entry in the list and the reservation taken before sending.
    n->chave = campo("SEQUENCIAL_TITULO_RECEBER");
    n->tabela = Variant("VORNA_FIN.TITULO_RECEBER");
    n->remetente = campo("REMETENTE_DEFAULT");
    n->destinatario = Variant(destinatarios);
    n->assunto = campo("ASSUNTO");
    n->mensagem = campo("MENSAGEM");
    n->nome = campo("RAZAO_SOCIAL");
    n->codigoEmpresa = campo("CODIGO_EMPRESA");
    n->idProcesso = campo("ID_PROCESSO_NOTIFICACAO");
    TEntidade& e = *n->Entidade();
    e.idEntidade = campo("ID_ENTIDADE");
    for (const auto& t : kTagsEmpresa) e.adicionarTag(Variant(t[0]), campo(t[1]));
    for (const char* t : kTagsResumoCliente) e.adicionarTag(Variant(t), Variant(""));
    for (const auto& t : kTagsTitulo) e.adicionarTag(Variant(t[0]), Variant(dados.FieldByName(t[1])->AsString()));
    return n;
}

}  // namespace

// Must have run before the first GerarNotificacaoEnvioBoleto, which uses both queries without
// checking them. The SQL is set once here; each title then only binds its parameter.
void TF_eDocImpressaoBoleto::CriaConsultasNotificacao() {
    qryDadosEmail = CreateComponent<TQuery>(this, "qryDadosEmail");
    qryDadosEmail->SetDatabaseName("Data_Base");
    qryDadosEmail->SQL.SetText(kDadosEmail);
    qryEntidade = CreateComponent<TQuery>(this, "qryEntidade");
    qryEntidade->SetDatabaseName("Data_Base");
    qryEntidade->SQL.SetText(kEntidade);
}

// For callers without a file at hand: the empty path makes the other overload load the newest
// stored boleto.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, "", Enviar);
}

// True also covers the cases where nothing had to be queued, so it does not prove that an e-mail
// exists. When the sending itself returns false, GerarBoleto may drop the final printing,
// depending on the origin and on whether the boleto was reused.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho,
                                                         bool Enviar) {
    // Enviar is tested first, so a run that sends nothing makes no query here.
    if (!Enviar || !EmpresaEnviaBoleto(SequencialTitulo)) return true;

    TQuery& dados = *qryDadosEmail;
    // Both queries are kept from one title to the next, so each is closed before its new parameter
    // is bound and it is opened again.
    dados.Close();
    dados.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    dados.Open();
    TQuery& entidade = *qryEntidade;
    entidade.Close();
    // Without a data row there is no ID_ENTIDADE to read. The null matches nothing in the SQL
    // comparison, so the address list simply comes out empty and the missing data is dealt with
    // below.
    entidade.ParamByName("id_entidade").SetValue(dados.IsEmpty() ? Variant::Null() : dados.FieldByName("ID_ENTIDADE")->Value());
    entidade.Open();
    const std::string destinatarios = Destinatarios(entidade);
    entidade.Close();
    // Reached when the switch is on but the joins to client and company find no row. In batch mode
    // the exception goes up to the caller; on screen the user is warned and the title counts as
    // done.
    if (dados.IsEmpty()) {
        const std::string aviso = "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.";
        if (ImpressaoBoletoPelaTelaTituloReceber) throw Exception(aviso);
        Application.MessageBox(aviso, ".:: Advertência ::.", MB_ICONWARNING);
        return true;
    }

    const std::unique_ptr<TF_Notify> notify = std::make_unique<TF_Notify>(this);
    // Built while dados is still open on its row, since the values and tags are read from it.
    std::unique_ptr<TNotificacoes> notificacao = Notificacao(dados, destinatarios);
    const std::string remetente = Trim(VarToStr(notificacao->remetente));
    // A path from the caller avoids reading the document back from the database; GerarBoleto
    // passes one for a new boleto whose origin is not "A".
    const std::string caminho = Caminho.empty() ? carregarBoleto(SequencialTitulo) : Caminho;
    // If no file could be loaded, the notification goes on without the attachment and without the
    // <LISTA_ANEXO> tag.
    if (!caminho.empty()) {
        auto anexo = std::make_unique<TAnexo>();
        const std::string nome = std::filesystem::path(caminho).filename().string();
        anexo->nomeArquivo = Variant(nome);
        anexo->caminhoArquivo = Variant(caminho);
        anexo->tamanhoArquivo = Variant(notify->getTamanhoArquivoFormatado(caminho));
        // The move hands the attachment over, leaving anexo empty; the tag below therefore uses
        // the separate nome.
        notificacao->adicionarAnexo(std::move(anexo));
        notificacao->Entidade()->adicionarTag(Variant("<LISTA_ANEXO>"), Variant(nome));
    }
    // With no recipient or no sender nothing is queued, and this counts as success, so the title's
    // boleto can still be printed.
    if (Trim(destinatarios).empty() || remetente.empty()) return true;

    TListaNotificacoes lista;
    // Copied out now because the notification is moved into the list below and can no longer be
    // read through this pointer.
    const std::string chave = VarToStr(notificacao->chave);
    // Two sessions sending one title's boleto at the same moment queue one e-mail.
    const ReservaEnvio reserva("EMAIL_BOLETO", chave, "o e-mail do boleto do título " + chave +
                                                          " já está sendo enviado por outra sessão");
    lista.Add(chave, std::move(notificacao));
    // The reservation is a local object, so it is held until notificar has returned.
    return notify->notificar(lista);
}

}  // namespace vorna
