/*
 * Opens stored attachments from the database and runs the dialog where a payable title's
 * attachments are edited. To open one, the row is fetched by key, its bytes are written to a file
 * in the temporary folder under a cleaned name, and the system's viewer is started on that copy.
 * The dialog works on the data source of the detail form that it is given. Choosing a file keeps
 * its full path in arquivoAnexado and puts only the file name in the record.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace vorna {

namespace {

// Writes the bytes to a new private file (0600) of that name.
void GravaPrivado(const std::string& caminho, std::string_view bytes) {
    // O_EXCL makes the call fail if the name already exists, even as a symbolic link, so an
    // existing file is never overwritten.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw EInOutError("Não foi possível criar o arquivo \"" + caminho + "\": " + std::strerror(errno));
    struct Fecha {
        int fd;
        // Closes the descriptor on every way out, including the throws in the loop below.
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    // One write may take only part of the data: if 4096 of 10000 bytes go, the loop continues with
    // the other 5904. An interrupted call is retried; a result of zero counts as failure, so the
    // loop can't spin. Empty content leaves an empty file.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EInOutError("Não foi possível gravar o arquivo \"" + caminho + "\": " + std::strerror(errno));
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

// Drops the folder part in either slash style, and a drive prefix: "C:\docs\nota.pdf" passes on
// "nota.pdf". The checks run on the cleaned name, and an empty, "." or ".." result becomes
// "anexo-" plus the key, such as "anexo-15".
std::string NomeCopiaAnexo(const std::string& nomeArquivo, const std::string& chave) {
    const size_t barra = nomeArquivo.find_last_of("/\\:");
    const std::string nome = NomeArquivoValido(barra == std::string::npos ? nomeArquivo : nomeArquivo.substr(barra + 1));
    return nome.empty() || nome == "." || nome == ".." ? "anexo-" + chave : nome;
}

// The SQL must take a parameter ID and return NOME_ARQUIVO and ARQUIVO; only the first row is
// used. Returns the copy's path, or an empty string when no row matches. The copy is left in place
// for the viewer.
std::string AbreAnexoGravado(const char* sql, const Variant& chave) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
    q.ParamByName("ID").SetAsVariant(chave);
    q.Open();
    if (q.IsEmpty()) return {};
    const std::string destino = TempFolder() + NomeCopiaAnexo(q.FieldByName("NOME_ARQUIVO")->AsString(), chave.AsString());
    const std::string& bytes = q.FieldByName("ARQUIVO")->Data().s;
    // The viewer starts only after the write has finished; an exception here skips it.
    WriteThroughTemp(destino, [&](const std::string& temporario) { GravaPrivado(temporario, bytes); });
    ShellOpenDocument(destino);
    return destino;
}

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_DetailGrid5(owner) {
    // The newest payable detail's dialog holds the name among the application's forms.
    if (TComponent* anterior = owner ? owner->FindComponent("F_Titulo_Pagar_Detalhe_Anexos") : nullptr) anterior->SetName("");
    // Component names must be unique within an owner, so the earlier holder gives up the name
    // first.
    SetName("F_Titulo_Pagar_Detalhe_Anexos");
    SetCaption("Título Pagar Detalhe Anexos");
    TDataSource* fonte = detalhe.DS_TituloPagarAnexos;
    lblArquivo = CriaControle<TLabel>(this, "lblArquivo", this, "Arquivo");
    edtArquivo = CriaControle<TDBEdit>(this, "edtArquivo", this);
    edtArquivo->SetDataSource(fonte);
    edtArquivo->SetDataField("NOME_ARQUIVO");
    // The name can't be typed; it is filled in when a file is chosen.
    edtArquivo->SetReadOnly(true);
    edtArquivo->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { edtArquivoKeyDown(s, k, sh); };
    B_Anexo = CriaControle<TSpeedButton>(this, "B_Anexo", this);
    B_Anexo->Hint = "Anexar arquivo";
    B_Anexo->OnClick = [this](TObject* s) { B_AnexoClick(s); };
    lblDescricao = CriaControle<TLabel>(this, "lblDescricao", this, "Descrição");
    edtDescricao = CriaControle<TDBMemo>(this, "edtDescricao", this);
    edtDescricao->SetDataSource(fonte);
    edtDescricao->SetDataField("DESCRICAO");
    edtDescricao->MaxLength = 250;
    OpenDialogAnexo = CreateComponent<TOpenDialog>(this, "OpenDialogAnexo");
    OpenDialogAnexo->Filter = "*.*";
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

// Forgets the file chosen in an earlier showing, so its path can't be taken for this one's.
void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(TObject* sender) {
    arquivoAnexado.clear();
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::FormShow(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(TObject*) {
    // Cancelling leaves both the record and the earlier choice unchanged.
    if (!OpenDialogAnexo->Execute()) return;
    arquivoAnexado = OpenDialogAnexo->FileName;
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
    // A field accepts a value only in insert or edit state. A row being inserted stays in insert.
    if (MainTable->State() != dsInsert && MainTable->State() != dsEdit) MainTable->Edit();
    MainTable->FieldByName("NOME_ARQUIVO")->SetAsString(std::filesystem::path(arquivoAnexado).filename().string());
}

void TF_Titulo_Pagar_Detalhe_Anexos::edtArquivoKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key != VK_F3) return;
    // Zeroing the key marks F3 as handled, so it goes no further; other keys pass through.
    key = 0;
    B_Anexo->Click();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(TObject* sender) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::B_NovoClick(sender);
}

}  // namespace vorna
