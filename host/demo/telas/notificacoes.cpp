// The notification job: the session's banks exported to bancos.xlsx through the frame's export
// dialog, then one notification of the demo client queued through the notification form with
// listagem-bancos.pdf (the listing job's) attached. The queued rows are read back as the outside
// sender would see them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/U_Notify.h"
#include "frame/forms/C_Print_Form5.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The steps are queued on the driver before exportar_relatorio is called, because the dialog opens
// inside that call and the script has to be ready to answer it. FimDoRoteiro can judge the script
// only after the call returns.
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
    FimDoRoteiro(usuario, "A exportação dos bancos");
    // A script played to its end shows that the dialogs were answered, not that a file was
    // written, so the disk is checked as well.
    if (!std::filesystem::exists(arquivo)) throw Exception("A exportação dos bancos não gravou " + arquivo);
}

void NotificaCliente(const std::string& listagem) {
    TEntidade cliente;
    cliente.idEntidade = Variant(1);
    cliente.adicionarTag(Variant("<NOME>"), Variant("Cliente Demonstração Ltda"));
    cliente.adicionarTag(Variant("<LISTA_ANEXO>"), Variant(""));
    // The list holds the address of cliente, not a copy, so cliente must be declared before it and
    // outlive it.
    const TListaEntidades entidades{{"1", &cliente}};
    TF_Notify notificacao;
    notificacao.gerenciarNotificacoes("VORNA_VEN.ENTIDADE", entidades, true, 1, 1);
    TAnexo anexo;
    // The name is the last part of the path only, "listagem-bancos.pdf" for the file this job
    // passes, while caminhoArquivo keeps the path whole.
    anexo.nomeArquivo = Variant(std::filesystem::path(listagem).filename().string());
    anexo.caminhoArquivo = Variant(listagem);
    anexo.tamanhoArquivo = Variant(notificacao.getTamanhoArquivoFormatado(listagem));
    if (!notificacao.adicionarAnexo(anexo, 0)) throw Exception("O anexo da notificação foi recusado");
    // Recipient and attachment are already loaded by direct calls, so the script has only to pick
    // a subject, send and answer the two boxes.
    UiDriver usuario;
    usuario.Click("btnLocalizarAssunto")
        .ExpectForm("F_PesquisaGlobal2")
        .Click("B_OK")
        .Click("btnEnviar")
        .AnswerMessage(mbYes, "Deseja Enviar as Notificações?")
        .AnswerMessage(mbOK, "Notificações Geradas com Sucesso!");
    notificacao.ShowModal();
    FimDoRoteiro(usuario, "A notificação");
}

}  // namespace

void NotificacoesJob(TDemoTela& demo) {
    ExportaBancos(demo.outFolder + "bancos.xlsx");
    // Nothing in this job writes listagem-bancos.pdf, so the listing job must have run into the
    // same folder first.
    NotificaCliente(demo.outFolder + "listagem-bancos.pdf");
    demo.index.push_back("bancos.xlsx: bancos exportados pela tela de exportação (Excel)");
    // The left join keeps a notification that has no attachment, and one with two attachments
    // gives two rows. There is no filter, so rows queued before this job are listed too.
    auto rows = demo.connection.Prepare(
        "select n.ID_NOTIFICACAO, n.DESTINATARIO, a.NOME_ARQUIVO from VORNA.NOTIFICACAO n "
        "left join VORNA.NOTIFICACAO_ANEXO a on a.ID_NOTIFICACAO = n.ID_NOTIFICACAO "
        "order by n.ID_NOTIFICACAO, a.ID_NOTIFICACAO_ANEXO");
    while (rows->Step()) {
        DbValue id, destinatario, anexo;
        rows->ReadColumn(0, id);
        rows->ReadColumn(1, destinatario);
        rows->ReadColumn(2, anexo);
        // A null name is a notification without attachment and reads "anexo nenhum".
        const std::string linha = "notificação " + id.AsText() + " para " + destinatario.AsText() + ", anexo " +
                                  (anexo.IsNull() ? std::string("nenhum") : anexo.AsText());
        std::printf("notificações: %s\n", linha.c_str());
        demo.index.push_back("fila de notificações: " + linha);
    }
}

}  // namespace vorna
