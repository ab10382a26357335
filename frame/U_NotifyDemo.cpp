/*
 * Runs two steps in a fixed order under a scripted user: the bank table is exported to a
 * spreadsheet, then one client is notified with a PDF attached. In both, the user's clicks and
 * answers are queued on a UiDriver before the call that opens the window, because a modal window
 * holds its caller until it closes. The PDF is not written here but taken from the folder as it
 * stands.
 */
#include "frame/U_NotifyDemo.h"

#include <filesystem>

#include "frame/U_Notify.h"
#include "frame/forms/C_Print_Form5.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

void ExportaBancos(const std::string& arquivo) {
    TQuery bancos;
    bancos.SetDatabaseName("Data_Base");
    bancos.SQL.SetText("select CODIGO_BANCO, NOME from VORNA_FIN.BANCO order by CODIGO_BANCO");
    bancos.Open();
    TF_Print_Form5 impressao;
    UiDriver usuario;
    usuario.ExpectForm("F_RelatorioExportar")
        .SetText("caminho", arquivo)
        .Click("B_Localiza")
        .AnswerMessage(mbNo, "Exportação concluída! \r\nDeseja visualizar a planilha?")
        .Close(mrOk);
    impressao.exportar_relatorio(&bancos, nullptr, 0);
    if (!std::filesystem::exists(arquivo)) throw Exception("A exportação dos bancos não gravou " + arquivo);
}

void NotificaCliente(const std::string& listagem) {
    TEntidade cliente;
    cliente.idEntidade = Variant(1);
    cliente.adicionarTag(Variant("<NOME>"), Variant("Cliente Demonstração Ltda"));
    cliente.adicionarTag(Variant("<LISTA_ANEXO>"), Variant(""));
    // Declared before the form and so destroyed after it: gerenciarNotificacoes keeps a pointer to
    // this list, and the list points at cliente.
    const TListaEntidades entidades{{"1", &cliente}};
    TF_Notify notificacao;
    notificacao.gerenciarNotificacoes("VORNA_VEN.ENTIDADE", entidades, true, 1, 1);
    TAnexo anexo;
    anexo.nomeArquivo = Variant(std::filesystem::path(listagem).filename().string());
    anexo.caminhoArquivo = Variant(listagem);
    anexo.tamanhoArquivo = Variant(notificacao.getTamanhoArquivoFormatado(listagem));
    // Done before ShowModal, because FormShow is what lists the attachments already added.
    if (!notificacao.adicionarAnexo(anexo, 0)) throw Exception("O anexo da notificação foi recusado");
    UiDriver usuario;
    usuario.Click("btnLocalizarAssunto")
        .ExpectForm("F_PesquisaGlobal2")
        .Click("B_OK")
        .Click("btnEnviar")
        .AnswerMessage(mbYes, "Deseja Enviar as Notificações?")
        .AnswerMessage(mbOK, "Notificações Geradas com Sucesso!");
    notificacao.ShowModal();
    // Steps left over mean that the form closed before the script had run to its end.
    if (usuario.StepsLeft() != 0) throw Exception("A notificação não foi enviada:\n" + usuario.Trail());
}

}  // namespace

void NotificacaoDemo(const std::string& outFolder) {
    const std::filesystem::path pasta(outFolder);
    ExportaBancos((pasta / "bancos.xlsx").string());
    NotificaCliente((pasta / "listagem-bancos.pdf").string());
}

}  // namespace vorna
