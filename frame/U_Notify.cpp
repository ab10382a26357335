// The queue side of the notifications: the objects, the checks of a list before it is sent, the
// tag replacement, and the rows each notification and its attachments become. A notification and
// its attachments are one unit: the sender sees them together or not at all.
#include "frame/U_Notify.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Funcoes.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

// ---------------------------------------------------------------- objects

void TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
    // A null tag is dropped, so Tag and SubstituiVariavelMensagem can dereference every entry
    // without a check.
    if (tag) tags_.push_back(std::move(tag));
}

void TEntidade::adicionarTag(const Variant& variavel, const Variant& valor) {
    auto tag = std::make_unique<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    adicionarTag(std::move(tag));
}

// adicionarTag does not look for duplicates, so of two tags with the same placeholder the earlier
// one is returned. The pointer stays good when more tags are added, because the vector moves only
// the unique_ptrs and not the tags.
TTag* TEntidade::Tag(const std::string& variavel) const {
    for (const auto& t : tags_)
        if (AnsiUpperCase(VarToStr(t->variavel)) == AnsiUpperCase(variavel)) return t.get();
    return nullptr;
}

// entidade_ takes its value from entidadePropria_, so entidadePropria_ has to stay declared before
// it in the class: members are initialised in declaration order.
TNotificacoes::TNotificacoes() : entidadePropria_(std::make_unique<TEntidade>()), entidade_(entidadePropria_.get()) {}
TNotificacoes::~TNotificacoes() = default;

void TNotificacoes::adicionarAnexo(std::unique_ptr<TAnexo> anexo) {
    if (!anexo) return;
    // anexos_ lists own and borrowed attachments together in the order added, while
    // anexosProprios_ only keeps the own ones alive. The raw pointer is taken before the move
    // empties the unique_ptr.
    anexos_.push_back(anexo.get());
    anexosProprios_.push_back(std::move(anexo));
}

void TNotificacoes::emprestarAnexo(TAnexo* anexo) {
    if (anexo) anexos_.push_back(anexo);
}

// The previous own entity is freed here, so pointers to it obtained from Entidade() end with this
// call. A null argument leaves the notification without an entity, which EnfileiraNotificacao
// accepts as having no tags.
void TNotificacoes::SetEntidade(std::unique_ptr<TEntidade> entidade) {
    entidadePropria_ = std::move(entidade);
    entidade_ = entidadePropria_.get();
}

// The own entity is freed first, so the argument must be a different object, and it must outlive
// the notification's use of it.
void TNotificacoes::emprestarEntidade(TEntidade* entidade) {
    entidadePropria_.reset();
    entidade_ = entidade;
}

// The returned reference survives later additions, since each notification sits on the heap and
// only its pointer moves when the vector grows. The object must not be null, because it is
// dereferenced at once.
TNotificacoes& TListaNotificacoes::Add(std::string texto, std::unique_ptr<TNotificacoes> n) {
    itens_.emplace_back(std::move(texto), std::move(n));
    return *itens_.back().second;
}

// ---------------------------------------------------------------- checks

namespace {

// Strings rather than single chars, because an accented letter takes more than one byte in UTF-8.
// As ";" is among them, a field with several recipients has to be split by PartesEmail before
// emailValido sees it.
constexpr const char* kRecusados[] = {
    "à", "â", "ê", "ô", "û", "ã", "õ", "á", "é", "í", "ó", "ú", "ç", "ü", "ñ", "ý", "À", "Â", "Ê", "Ô", "Û",
    "Ã", "Õ", "Á", "É", "Í", "Ó", "Ú", "Ç", "Ü", "Ñ", "Ý", "*", ";", ":", "/", "\\", "|", "#", "$", "%",
    "&", "§", "!", "(", ")", "]", "[", "{", "}", "<", ">", "˜", "ˆ", "´", "ª", "º", "+", "¹", "²", "³"};

bool Contem(const std::string& s, std::string_view parte) { return s.find(parte) != std::string::npos; }

// The pieces of a recipient field: each text up to a ";", then the rest after the last one.
std::vector<std::string> PartesEmail(const std::string& campo) {
    // "a;b;" gives "a", "b" and "", and an empty field gives one empty piece. Pieces are not
    // trimmed, and callers decide what an empty one means: validarListaDeEmail refuses it,
    // gravarEmailsEntidade skips it.
    std::vector<std::string> partes;
    size_t inicio = 0;
    for (size_t p = campo.find(';'); p != std::string::npos; p = campo.find(';', inicio)) {
        partes.push_back(campo.substr(inicio, p - inicio));
        inicio = p + 1;
    }
    partes.push_back(campo.substr(inicio));
    return partes;
}

std::string Texto(const Variant& v) { return VarToStr(v); }

// The kind of address a process stores: 'FI' for process 1, 'CP' for 2, the other kind otherwise.
std::string TipoEmail(double processo, const char* outro) {
    if (processo == 1) return "FI";
    if (processo == 2) return "CP";
    return outro;
}

std::string ConteudoArquivo(const std::string& caminho) {
    // Binary mode keeps the bytes unchanged for the blob. A file that cannot be opened raises, and
    // EnfileiraNotificacao answers that by undoing the whole notification.
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível abrir o arquivo \"" + caminho + "\".");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw EInOutError("Erro ao ler o arquivo \"" + caminho + "\".");
    return bytes.str();
}

bool AnexoDaEntidade(const TAnexo& a, const TEntidade* e) {
    // Null, empty and blank ids are settled before AsDouble is called on the value. Like 0, they
    // mean the attachment goes to every entity.
    if (a.idEntidade.IsNull() || a.idEntidade.IsEmpty() || Trim(Texto(a.idEntidade)).empty()) return true;
    if (a.idEntidade.AsDouble() == 0) return true;
    // A notification with no entity, or whose entity has no id, therefore gets only the
    // attachments meant for everyone.
    return e && !e->idEntidade.IsNull() && !e->idEntidade.IsEmpty() && a.idEntidade.AsDouble() == e->idEntidade.AsDouble();
}

// What one notification writes is one unit of work: its own transaction when none is open, else
// a savepoint inside the caller's, so the caller's transaction is never ended here.
constexpr const char* kPontoNotificacao = "NOTIFICACAO";

}  // namespace

bool emailValido(const std::string& email) {
    if (Length(email) <= 7) return false;
    const size_t arroba = email.find('@');
    if (arroba == std::string::npos || email.find('@', arroba + 1) != std::string::npos) return false;
    if (!Contem(email, ".")) return false;
    const char primeiro = email.front(), ultimo = email.back();
    // Has to run before the next test: once "@" is known to be neither first nor last, the
    // characters on both sides of it exist and can be indexed.
    if (primeiro == '.' || primeiro == '@' || ultimo == '.' || ultimo == '@') return false;
    if (email[arroba - 1] == '.' || email[arroba + 1] == '.') return false;
    for (const char* c : kRecusados)
        if (Contem(email, c)) return false;
    return true;
}

std::string FormataTamanhoArquivo(std::int64_t bytes) {
    const double tamanho = static_cast<double>(bytes);
    // The limits are strict, so a size exactly on one keeps the smaller unit: 1048576 bytes shows
    // as 1024 Kb, and 1536 bytes is 1536 / 1024 = 1.5 Kb.
    if (tamanho > 1073741824.0) return FormatFloat("#.## Gb", tamanho / 1073741824.0);
    if (tamanho > 1048576.0) return FormatFloat("#.## Mb", tamanho / 1048576.0);
    if (tamanho <= 1024.0) return FormatFloat("#.## bytes", tamanho);
    return FormatFloat("#.## Kb", tamanho / 1024.0);
}

std::int64_t TF_Notify::TamanhoArquivoBytes(const std::string& caminho) const {
    std::error_code erro;
    // The error_code overload reports a missing or unreadable file through erro instead of
    // throwing, and the result is then -1.
    const auto tamanho = std::filesystem::file_size(caminho, erro);
    return erro ? -1 : static_cast<std::int64_t>(tamanho);
}

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& caminho) const {
    return FormataTamanhoArquivo(TamanhoArquivoBytes(caminho));
}

std::string TF_Notify::SubstituiVariavelMensagem(const std::vector<std::unique_ptr<TTag>>& tags,
                                                 const std::string& texto) const {
    std::string s = texto;
    // Tags are applied one after another to the text as changed so far, so order matters. With <A>
    // replaced by "<B>" and then <B> by "x", the text "<A>" ends as "x"; with the two tags in the
    // opposite order it ends as "<B>".
    for (const auto& t : tags) {
        const std::string variavel = Texto(t->variavel);
        // Case is ignored, as in TEntidade::Tag. A tag with an empty placeholder is skipped,
        // having nothing to search for.
        if (!variavel.empty()) s = StringReplace(s, variavel, Texto(t->valor), rfReplaceAll | rfIgnoreCase);
    }
    return s;
}

bool TF_Notify::validarListaDeEmail(const TListaNotificacoes& lista) {
    for (int i = 0; i < lista.Count(); ++i) {
        const TNotificacoes& n = lista.Objects(i);
        const std::string entidade = Texto(n.chave) + " - " + Texto(n.nome) + "!";
        // Only the whole field is trimmed, so a ";" at its end still leaves an empty last piece,
        // which fails the address check.
        const std::string destinatario = Trim(Texto(n.destinatario));
        std::string falta;
        if (Trim(Texto(n.mensagem)).empty()) falta = "É Necessário Informar uma Mensagem para a Entidade: ";
        else if (Trim(Texto(n.remetente)).empty()) falta = "É Necessário Informar o Remetente para a Entidade: ";
        else if (Trim(Texto(n.assunto)).empty()) falta = "É Necessário Informar o Assunto para a Entidade: ";
        else if (destinatario.empty()) falta = "É Necessário informar o Email para a Entidade: ";
        else
            for (const std::string& parte : PartesEmail(destinatario))
                if (!emailValido(parte)) {
                    falta = "Email Inválido para a Entidade: ";
                    break;
                }
        // falta holds the first problem found, in the order message, sender, subject, recipient,
        // address. The check ends at the first notification with one, so the user sees a single
        // warning per call.
        if (!falta.empty()) {
            MessageDlg(falta + entidade, mtWarning, {mbOK});
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- queuing

bool TF_Notify::notificar(const TListaNotificacoes& lista) {
    // An empty list counts as failure. A notification that fails does not stop the ones after it,
    // so false can also mean that some were queued.
    bool todas = lista.Count() > 0;
    for (int i = 0; i < lista.Count(); ++i)
        if (!EnfileiraNotificacao(lista.Objects(i))) todas = false;
    return todas;
}

// Picks the attachments meant for this entity, fills the tags, then writes the notification row
// and one row per attachment in a single unit of work. Each failure is undone and shown to the
// user here, and the caller only gets false.
bool TF_Notify::EnfileiraNotificacao(const TNotificacoes& n) {
    const TEntidade* entidade = n.Entidade();
    std::vector<const TAnexo*> anexos;
    std::string nomes;
    for (const TAnexo* a : n.ListaAnexos())
        if (AnexoDaEntidade(*a, entidade)) {
            anexos.push_back(a);
            nomes += (nomes.empty() ? "" : "; ") + Texto(a->nomeArquivo);
        }
    // A static empty list gives the reference below something lasting to bind to when there is no
    // entity, without copying any tags.
    static const std::vector<std::unique_ptr<TTag>> kSemTags;
    const auto& tags = entidade ? entidade->ListaTags() : kSemTags;
    // Must happen before the message and subject are substituted below, which read this tag. The
    // names come joined as "a.pdf; b.pdf". The value is written into the entity itself, replacing
    // what an earlier notification with the same entity left there.
    if (entidade)
        if (TTag* lista = entidade->Tag("<LISTA_ANEXO>")) lista->valor = Variant(nomes);

    TWorkUnit unidade(DatabaseByName("Data_Base"), kPontoNotificacao);
    double id = 0;
    try {
        // The number is fetched up front because the attachment rows below carry the same id to
        // link them to their notification.
        id = ProximoSequencial("VORNA.SQ_NOTIFICACAO");
        TQuery& q = *qryInserirNotificacoes;
        q.ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
        q.ParamByName("ID_PROCESSO_NOTIFICACAO").SetAsFloat(n.idProcesso.AsDouble());
        q.ParamByName("TIPO").SetAsString("E");
        q.ParamByName("REMETENTE").SetAsString(Texto(n.remetente));
        q.ParamByName("DESTINATARIO").SetAsString(Texto(n.destinatario));
        q.ParamByName("TABELA").SetAsString(Texto(n.tabela));
        q.ParamByName("CHAVE").SetAsString(Texto(n.chave));
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(n.codigoEmpresa.AsDouble());
        q.ParamByName("MENSAGEM").SetAsString(SubstituiVariavelMensagem(tags, Texto(n.mensagem)));
        q.ParamByName("ASSUNTO").SetAsString(SubstituiVariavelMensagem(tags, Texto(n.assunto)));
        q.ExecSQL();
    } catch (const std::exception& e) {
        unidade.Undo();
        MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(), mtError, {mbOK});
        return false;
    }
    // A separate block only so that the message can name the attachment step. The unit of work is
    // still open, so undoing it also removes the notification row written above.
    try {
        TQuery& q = *qryInserirAnexoNotificacao;
        for (const TAnexo* a : anexos) {
            q.ParamByName("ID_NOTIFICACAO").SetAsFloat(id);
            // The file's content is read now and stored in the row, so the file must exist at this
            // moment but is not needed for this attachment afterwards.
            q.ParamByName("ANEXO").SetAsBlob(ConteudoArquivo(Texto(a->caminhoArquivo)));
            q.ParamByName("NOME_ARQUIVO").SetAsString(Texto(a->nomeArquivo));
            q.ExecSQL();
        }
        // Reached only after the last attachment is written. With no attachments the loop does
        // nothing and the notification row alone is completed.
        unidade.Complete();
    } catch (const std::exception& e) {
        // Without one of its files the notification is not sent at all.
        unidade.Undo();
        MessageDlg(std::string("Erro ao gerar Anexo Notificação. Erro: ") + e.what(), mtError, {mbOK});
        return false;
    }
    return true;
}

// Stores each recipient address under its entity's key and the address kind of the process, unless
// the lookup finds it already there. Nothing is reported to the caller.
void TF_Notify::gravarEmailsEntidade(const TListaNotificacoes& lista) {
    const std::string tipo = TipoEmail(idProcesso_, "PE");
    for (int i = 0; i < lista.Count(); ++i) {
        const TNotificacoes& n = lista.Objects(i);
        std::string campo = Trim(Texto(n.destinatario)) + ";";
        // Line breaks go before the split, so an address broken over two lines is joined again.
        campo = StringReplace(StringReplace(campo, "\r", "", rfReplaceAll), "\n", "", rfReplaceAll);
        for (const std::string& parte : PartesEmail(campo)) {
            const std::string email = Trim(parte);
            if (email.empty()) continue;
            // The try covers a single address, so a failure on one moves on to the next.
            try {
                TQuery& busca = *qryLocalizaEmailEntidade;
                // An exception on an earlier address may have left the query open, so it is closed
                // before its parameters change.
                busca.Close();
                busca.ParamByName("ID_ENTIDADE").SetAsString(Texto(n.chave));
                busca.ParamByName("TIPO_EMAIL").SetAsString(tipo);
                busca.ParamByName("EMAIL").SetAsString(email);
                busca.Open();
                // Read before Close, while the result set is still open.
                const bool existe = !busca.IsEmpty();
                busca.Close();
                if (existe) continue;
                TQuery& insere = *qryInserirEmailEntidade;
                insere.ParamByName("ID_ENTIDADE").SetAsString(Texto(n.chave));
                insere.ParamByName("TIPO_MAIL").SetAsString(tipo);
                insere.ParamByName("EMAIL").SetAsString(AnsiLowerCase(email));
                insere.ExecSQL();
            } catch (const std::exception&) {
                // An address that cannot be stored does not stop the sending.
            }
        }
    }
}

std::string TF_Notify::TipoEmailProcesso(const char* outro) const { return TipoEmail(idProcesso_, outro); }

}  // namespace vorna
