/*
 * Plays a scripted user against the bank screens and then reports what the database holds. The
 * layout file is read completely first, so a malformed one stops the run before any form opens.
 * The script is queued on the driver before the modal list is shown, and its outcome is checked
 * once the list has closed. The report runs its own queries, so it shows stored rows and not what
 * the screens had in memory.
 */
#include "finance/payables/U_BancoDemo.h"

#include <fstream>
#include <memory>

#include "finance/payables/U_Banco.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// Starts with one empty part, so the result is never empty: "1; Tipo A ;S" gives "1", "Tipo A" and
// "S", and a trailing semicolon adds an empty last part. There is no escape, so a description
// cannot contain a semicolon.
std::vector<std::string> Partes(const std::string& linha) {
    std::vector<std::string> out(1);
    for (char c : linha) {
        if (c == ';') out.emplace_back();
        else out.back() += c;
    }
    for (std::string& p : out) p = Trim(p);
    return out;
}

int Numero(const std::string& texto, const std::string& onde) {
    try {
        size_t usado = 0;
        const int n = std::stoi(texto, &usado);
        // stoi stops at the first character that is not a digit, so "12x" would pass as 12 without
        // this test. Empty or out-of-range text makes stoi throw, and both cases end in the same
        // message below.
        if (usado == texto.size()) return n;
    } catch (const std::exception&) {
    }
    throw Exception(onde + ": número inválido \"" + texto + "\"");
}

std::string Esquerda(const std::string& texto, int largura) { return PreencheEspacosEsquerda(texto, largura); }
// Fills up on the right: "VALOR" at width 22 is followed by 17 blanks.
std::string Direita(const std::string& texto, int largura) { return texto + Espacos(largura - Length(texto)); }

// Returns the query already open on its first row; the caller owns it, and letting it go ends it.
std::unique_ptr<TQuery> Consulta(const std::string& sql) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    q->Open();
    return q;
}

// The user's steps: the bank chosen in the list and altered; on its types tab a new type with
// its fields, one field dialog each; then the type copied to every destination.
void Roteiro(UiDriver& usuario, const TLayoutCodBar& layout, const std::vector<int>& destinos) {
    // These calls only queue steps, which run later while the forms are shown. That is why the
    // bank code is copied into the step's function. The cast inside it relies on the
    // ExpectForm("F_Banco") before it.
    usuario.ExpectForm("F_Banco")
        .Do("escolhe o banco " + std::to_string(layout.banco),
            [banco = layout.banco](TCustomForm& f) {
                if (!static_cast<TF_Banco&>(f).Q_Banco->Locate("CODIGO_BANCO", Variant(banco)))
                    throw Exception("Banco " + std::to_string(banco) + " não cadastrado");
            })
        .Click("B_Altera")
        .ExpectForm("F_Banco_Detalhe")
        .SelectItem("PageControl1", "Tipos de Códigos de Barra")
        .Click("B_AdicionaTipo")
        .ExpectForm("F_TipoCodBar")
        .SetText("DBE_Descricao", layout.descricao);
    // The box is only ever ticked: for a type that is not the default it stays as the dialog opens
    // it.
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
    // After the last field dialog has closed, the type dialog is in front again, so this B_Grava
    // saves the type and not a field.
    usuario.Click("B_Grava");
    // B_CopiaTipoClick returns to the type it copied from, so each round starts from the same
    // source type.
    for (int destino : destinos)
        usuario.Click("B_CopiaTipo")
            .ExpectForm("F_Copia_Config_Boleto")
            .SetText("E_BancoDestino", std::to_string(destino))
            .Click("B_OK");
    // The first click leaves the bank detail, the second the list, which lets ShowModal in
    // AbreCadastroBancos return.
    usuario.Click("B_Sair").Click("B_Sair");
}

}  // namespace

TLayoutCodBar LeLayoutCodBar(const std::string& arquivo) {
    std::ifstream in(arquivo);
    if (!in) throw Exception("Não foi possível ler o arquivo " + arquivo);
    TLayoutCodBar layout;
    bool cabecalho = false;
    std::string linha;
    // The counter includes comments and blank lines, so the number in a message is the line's
    // position in the file.
    for (int n = 1; std::getline(in, linha); ++n) {
        // getline removes only the line feed; files with CR LF endings leave the carriage return
        // behind.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        // A comment needs its "#" in the first column; an indented one is read as data.
        if (Trim(linha).empty() || linha[0] == '#') continue;
        const std::string onde = arquivo + ", linha " + std::to_string(n);
        const std::vector<std::string> p = Partes(linha);
        if (!cabecalho) {
            if (p.size() != 3) throw Exception(onde + ": esperado banco;descrição;S|N");
            layout.banco = Numero(p[0], onde);
            layout.descricao = p[1];
            // Exactly "S" makes the type the default; other text reads as not the default.
            layout.padrao = p[2] == "S";
            cabecalho = true;
            continue;
        }
        if (p.size() != 6) throw Exception(onde + ": esperado tipo;ordem;campo;posição;tamanho;descrição");
        // The file's order matches the struct's members: "0;1;CAMPO;5;3;Texto" is tipo 0, ordem 1,
        // posicao 5 and tamanho 3.
        layout.campos.push_back({Numero(p[0], onde), Numero(p[1], onde), p[2], Numero(p[3], onde), Numero(p[4], onde), p[5]});
    }
    // Reached for an empty file or one with comments only. A heading line without fields is
    // accepted and gives a type with none.
    if (!cabecalho) throw Exception(arquivo + ": nenhum tipo de código de barras");
    return layout;
}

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
        // A heading is written when the bank changes, which relies on the query's order by bank
        // code; unordered rows would repeat headings.
        if (este != banco) {
            texto += "\n" + este + " - " + tipos->FieldByName("NOME")->AsString() + "\n";
            banco = este;
        }
        const std::string id = tipos->FieldByName("ID_TIPO_CODBAR")->AsString();
        texto += "  tipo " + id + " - " + tipos->FieldByName("DESCRICAO")->AsString() +
                 (tipos->FieldByName("CODIGO_BARRA_PADRAO")->AsInteger() == 1 ? " (padrão)" : "") + "\n";
        // One query per type, run while the outer one stays open. Ordering by TIPO keeps the rows
        // of a group together for the heading test below.
        auto campos = Consulta("SELECT DESCRICAO_TIPO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO\r\n"
                               "  FROM VORNA_FIN.V_CONFIG_BOLETO\r\n"
                               " WHERE ID_TIPO_CODBAR = " + id + "\r\n"
                               " ORDER BY TIPO, ORDEM");
        std::string grupo;
        for (; !campos->Eof(); campos->Next()) {
            const std::string g = campos->FieldByName("DESCRICAO_TIPO")->AsString();
            // The assignment inside the expression stores the new group and supplies its text in
            // one step.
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

std::string BancosDemo(const std::string& pastaSaida, const std::string& arquivoLayout, const std::vector<int>& destinos) {
    const TLayoutCodBar layout = LeLayoutCodBar(arquivoLayout);
    {
        UiDriver usuario;
        Roteiro(usuario, layout, destinos);
        AbreCadastroBancos();
        // Tested before the steps left over, because a failed script can also leave steps behind
        // and its own message says more.
        if (usuario.Failed()) throw Exception(usuario.Failure());
        if (usuario.StepsLeft() != 0) throw Exception("O cadastro de bancos fechou antes do fim do roteiro:\n" + usuario.Trail());
    }
    const std::string arquivo = pastaSaida + "/layouts-codbar.txt";
    WriteFileAtomically(arquivo, TextoLayoutsCodBar());
    return arquivo;
}

}  // namespace vorna
