// The bank register job: the bar-code type of the demo's layout file (host/demo/
// codbar_febraban.txt) registered for its bank the way a user registers it (the bank list, the
// bank detail, the type and field dialogs), copied to Banco do Brasil and Bradesco through the
// copy dialog; every bank's types and fields go to layouts-codbar.txt.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_Banco.h"
#include "frame/U_FuncoesTexto.h"
#include "host/HostDatabase.h"
#include "host/demo/LayoutCodBar.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

std::string Esquerda(const std::string& texto, int largura) { return PreencheEspacosEsquerda(texto, largura); }
std::string Direita(const std::string& texto, int largura) { return texto + Espacos(largura - Length(texto)); }

std::unique_ptr<TQuery> Consulta(const std::string& sql) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    q->Open();
    return q;
}

// Every bank's bar-code types with their fields.
std::string TextoLayoutsCodBar() {
    std::string texto = "Tipos de código de barras por banco\n";
    auto tipos = Consulta(
        "SELECT T.CODIGO_BANCO, B.NOME, T.ID_TIPO_CODBAR, T.DESCRICAO, T.CODIGO_BARRA_PADRAO\r\n"
        "  FROM VORNA_FIN.TIPO_CODBAR T\r\n"
        "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
        " ORDER BY T.CODIGO_BANCO, T.ID_TIPO_CODBAR");
    std::string banco;
    for (; !tipos->Eof(); tipos->Next()) {
        const std::string este = tipos->FieldByName("CODIGO_BANCO")->AsString();
        if (este != banco) {
            texto += "\n" + este + " - " + tipos->FieldByName("NOME")->AsString() + "\n";
            banco = este;
        }
        const std::string id = tipos->FieldByName("ID_TIPO_CODBAR")->AsString();
        texto += "  tipo " + id + " - " + tipos->FieldByName("DESCRICAO")->AsString() +
                 (tipos->FieldByName("CODIGO_BARRA_PADRAO")->AsInteger() == 1 ? " (padrão)" : "") + "\n";
        auto campos = Consulta("SELECT DESCRICAO_TIPO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO\r\n"
                               "  FROM VORNA_FIN.V_CONFIG_BOLETO\r\n"
                               " WHERE ID_TIPO_CODBAR = " + id + "\r\n"
                               " ORDER BY TIPO, ORDEM");
        std::string grupo;
        for (; !campos->Eof(); campos->Next()) {
            const std::string g = campos->FieldByName("DESCRICAO_TIPO")->AsString();
            if (g != grupo) texto += "    " + (grupo = g) + "\n";
            texto += "      " + Esquerda(campos->FieldByName("ORDEM")->AsString(), 2) + "  " +
                     Direita(campos->FieldByName("NOME_CAMPO")->AsString(), 22) + " posição " +
                     Esquerda(campos->FieldByName("POSICAO")->AsString(), 2) + ", tamanho " +
                     Esquerda(campos->FieldByName("TAMANHO")->AsString(), 2) + "  " +
                     campos->FieldByName("DESCRICAO")->AsString() + "\n";
        }
    }
    return texto;
}

// The user's steps: the bank chosen in the list and altered; on its types tab a new type with
// its fields, one field dialog each; then the type copied to every destination.
void Roteiro(UiDriver& usuario, const TLayoutCodBar& layout, const std::vector<int>& destinos) {
    usuario.ExpectForm("F_Banco")
        .SelectRowWith("DBGrid1", "Código", std::to_string(layout.banco))
        .Click("B_Altera")
        .ExpectForm("F_Banco_Detalhe")
        .SelectItem("PageControl1", "Tipos de Códigos de Barra")
        .Click("B_AdicionaTipo")
        .ExpectForm("F_TipoCodBar")
        .SetText("DBE_Descricao", layout.descricao);
    if (layout.padrao) usuario.Check("DBCB_Padrao");
    for (const TCampoLayoutCodBar& c : layout.campos) {
        usuario.Click("B_AdicionaCampo")
            .ExpectForm("F_Config_Boleto")
            .SetText("DBE_Ordem", std::to_string(c.ordem))
            .SetText("DBE_Campo", c.campo)
            .SetText("DBE_Descricao", c.descricao)
            .SetText("DBE_Posicao", std::to_string(c.posicao))
            .SetText("DBE_Tamanho", std::to_string(c.tamanho))
            .SelectItem("DBRG_Tipo", c.tipo)
            .Click("B_Grava");
    }
    usuario.Click("B_Grava");
    for (int destino : destinos)
        usuario.Click("B_CopiaTipo")
            .ExpectForm("F_Copia_Config_Boleto")
            .SetText("E_BancoDestino", std::to_string(destino))
            .Click("B_OK");
    usuario.Click("B_Sair").Click("B_Sair");
}

}  // namespace

void BancosJob(TDemoTela& demo) {
    const TLayoutCodBar layout = LeLayoutCodBar(HostDemoFolder() + "/codbar_febraban.txt");
    UiDriver usuario;
    Roteiro(usuario, layout, {1, 237});
    AbreCadastroBancos();
    FimDoRoteiro(usuario, "O cadastro de bancos");
    WriteFileAtomically(demo.outFolder + "layouts-codbar.txt", TextoLayoutsCodBar());
    demo.index.push_back("layouts-codbar.txt: tipos de código de barras por banco (Itaú cadastrado pelas telas, copiado para 1 e 237)");
    std::printf("bancos: tipo \"Boleto FEBRABAN\" do Itaú cadastrado e copiado para os bancos 1 e 237\n");
}

}  // namespace vorna
