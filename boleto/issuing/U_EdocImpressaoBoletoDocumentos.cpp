// The stored boleto documents of the boleto service form: every generated boleto PDF is kept in the
// database with the texts printed on it, so that it can be shown, printed, merged or mailed again
// later without a new nosso número. The newest row of a title is its current boleto; nothing here
// deletes or replaces a stored row.
#include <array>
#include <filesystem>
#include <string>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringList.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace vorna {

namespace {

constexpr int kLinhasInstrucao = 8;

// The eight instruction lines in a statement: `antes` + the line's number for each, followed, when
// `depois` is given, by `depois` + the number again (", LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1").
std::string ListaLinhas(const std::string& antes, const std::string& depois = "") {
    std::string out;
    for (int i = 1; i <= kLinhasInstrucao; ++i) {
        const std::string n = std::to_string(i);
        out += antes + n;
        if (!depois.empty()) out += depois + n;
    }
    return out;
}

std::string SqlInsereBoleto() {
    return "INSERT INTO VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
           "  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO,\r\n"
           "   DATA_CRIACAO, ORIGEM, VALOR_BOLETO" +
           ListaLinhas(", LINHA_INSTRUCAO_") +
           ", MENSAGEM_COMPLETA, JUSTIFICATIVA)\r\n"
           "VALUES\r\n"
           "  (VORNA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO, :BOLETO_IMPRESSO, USER,\r\n"
           "   SYSDATE, :ORIGEM, :VALOR_BOLETO" +
           ListaLinhas(", :LINHA_INSTRUCAO_") + ", :MENSAGEM_COMPLETA, :JUSTIFICATIVA)";
}

std::string SqlAtualizaItemSerasa() {
    return "UPDATE vorna_fin.serasa_pefin_item\r\n"
           "   SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO,\r\n"
           "       NOME_ARQUIVO = :NOME_ARQUIVO,\r\n"
           "       LINHA_DIGITAVEL = :LINHA_DIGITAVEL" +
           ListaLinhas(",\r\n       LINHA_INSTRUCAO_", " = :LINHA_INSTRUCAO_") +
           ",\r\n       LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO\r\n"
           " WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM";
}

constexpr const char* kAtualizaLinhaDigitavel =
    "UPDATE vorna_fin.titulo_receber\r\n"
    "   SET LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL     \r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

constexpr const char* kExisteBoleto =
    "SELECT 1\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO";

// Newest first; two rows of the same second come back in the order they were stored.
constexpr const char* kBoletoMaisRecente =
    "SELECT /*PRG# 0000*/ BOLETO_IMPRESSO, NOME_ARQUIVO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC";

constexpr const char* kModoEmissao =
    "select MODO_EMISSAO_DOCUMENTO_EDOC   \r\n"
    "  from vorna_rh.funcionario f        \r\n"
    " where trim(f.username) = trim(user) ";

void PreparaConsulta(TQuery& q, const std::string& sql) {
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(sql);
}

// The name a stored boleto is written under: the stored name as a plain file name, so that a name
// from the database never leads out of the temporary folder; a blank one (or nothing but dots)
// gets the title's generated name.
std::string NomeBoletoCarregado(const std::string& armazenado, double titulo) {
    const std::string nome = NomeArquivoValido(Trim(armazenado));
    if (!nome.empty() && nome != "." && nome != "..") return nome;
    return "Tit" + FloatToStr(titulo) + ApenasDigitos(DateTimeToStr(Now())) + ".pdf";
}

// The database user's document mode asks to show documents instead of printing them.
bool ModoEmissaoVisualiza() {
    TQuery q;
    PreparaConsulta(q, kModoEmissao);
    q.Open();
    return !q.IsEmpty() && q.Fields()[0]->AsString() == "V";
}

}  // namespace

bool TF_eDocImpressaoBoleto::GravarBoletoGerado(const std::string& Caminho, const std::string& Origem,
                                                const TStringList& Mensagem, const std::string& LocalPagamento,
                                                const std::string& Linha1, const std::string& Linha2,
                                                const std::string& Linha3, const std::string& Linha4,
                                                const std::string& Linha5, const std::string& Linha6,
                                                const std::string& Linha7, const std::string& Linha8,
                                                const std::string& LinhaDigitavel, const std::string& Justificativa,
                                                double Valor, double SequencialTitulo) {
    const std::array<const std::string*, kLinhasInstrucao> linhas{&Linha1, &Linha2, &Linha3, &Linha4,
                                                                  &Linha5, &Linha6, &Linha7, &Linha8};
    const std::string arquivo = ReadWholeFile(Caminho);
    const std::string nome = std::filesystem::path(Caminho).filename().string();
    TQuery q;
    const auto comuns = [&] {
        q.ParamByName("BOLETO_IMPRESSO").SetAsBlob(arquivo);
        q.ParamByName("NOME_ARQUIVO").SetAsString(nome);
        for (int i = 0; i < kLinhasInstrucao; ++i)
            q.ParamByName("LINHA_INSTRUCAO_" + std::to_string(i + 1)).SetAsString(*linhas[i]);
    };
    if (ID_SERASA_PEFIN_ITEM != 0) {
        PreparaConsulta(q, SqlAtualizaItemSerasa());
        comuns();
        q.ParamByName("LINHA_DIGITAVEL").SetAsString(LinhaDigitavel);
        q.ParamByName("LOCAL_PAGAMENTO").SetAsString(LocalPagamento);
        q.ParamByName("ID_SERASA_PEFIN_ITEM").SetAsFloat(ID_SERASA_PEFIN_ITEM);
        q.ExecSQL();
        return true;
    }
    PreparaConsulta(q, SqlInsereBoleto());
    comuns();
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    q.ParamByName("ORIGEM").SetAsString(Origem);
    q.ParamByName("VALOR_BOLETO").SetAsFloat(Valor);
    q.ParamByName("MENSAGEM_COMPLETA").SetAsString(Mensagem.Text());
    q.ParamByName("JUSTIFICATIVA").SetAsString(Justificativa);
    q.ExecSQL();

    TQuery titulo;
    PreparaConsulta(titulo, kAtualizaLinhaDigitavel);
    titulo.ParamByName("LINHA_DIGITAVEL").SetAsString(LinhaDigitavel);
    titulo.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    titulo.ExecSQL();
    return true;
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double SequencialTitulo) {
    TQuery q;
    PreparaConsulta(q, kExisteBoleto);
    q.ParamByName("SEQ_BOLETO").SetAsFloat(SequencialTitulo);
    q.Open();
    return !q.IsEmpty();
}

std::string TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    TQuery q;
    PreparaConsulta(q, kBoletoMaisRecente);
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    q.Open();
    if (q.IsEmpty()) return "";
    const std::string nome = NomeBoletoCarregado(q.FieldByName("NOME_ARQUIVO")->AsString(), SequencialTitulo);
    try {
        const std::string caminho = TempFolder() + nome;
        WriteFileAtomically(caminho, q.FieldByName("BOLETO_IMPRESSO")->AsString());
        return caminho;
    } catch (const std::exception&) {
        return "";
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const std::string caminho = carregarBoleto(SequencialTitulo);
        if (caminho.empty()) return false;
        if (Visualizar) AbreArquivo(caminho);
        else ImprimeArquivo(caminho);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const TStringList& Boletos) {
    try {
        const bool visualiza = ModoEmissaoVisualiza();
        if (Boletos.Count() == 0) {
            if (ImpressaoBoletoPelaTelaTituloReceber) return false;
            MessageDlg("Nenhum Boleto a Ser Impresso!", mtInformation, {mbOK});
            return true;
        }
        const std::string merge = JuntaArquivosPDF(Boletos, "Merge.pdf", "Boletos gerados");
        if (visualiza || Imprimir == 0) AbreArquivo(merge);
        else ImprimeArquivo(merge);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vorna
