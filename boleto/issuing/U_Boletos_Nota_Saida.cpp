// The shared run of the pre-printed boleto forms. Pages are composed first; after the print
// dialog the titles are written in one unit of work, the job is handed to the printer and only
// then is the unit committed: a boleto number and the issued state stand for a printed paper,
// and a printed paper for a stored number.
#include "boleto/issuing/U_Boletos_Nota_Saida.h"

#include <memory>
#include <vector>

#include "boleto/issuing/U_Impressao_Matricial.h"
#include "frame/U_Funcoes.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"

namespace vorna {

namespace {

std::string FormataValor(double valor, std::string_view formato) {
    if (formato == "n2") return Format("%.2n", {valor});
    if (formato == "n0") return Format("%.0n", {valor});
    if (formato == "m") return Format("%.2m", {valor});
    return FormatFloat(formato, valor);
}

// "A*B": the product of the columns; "A": the column.
double ValorNumerico(const TDataSet& dados, std::string_view nomes) {
    double produto = 1;
    size_t inicio = 0;
    for (;;) {
        const size_t fim = nomes.find('*', inicio);
        produto *= dados.FieldByName(nomes.substr(inicio, fim - inicio))->AsFloat();
        if (fim == std::string_view::npos) return produto;
        inicio = fim + 1;
    }
}

// A title printed on the job: written once the dialog was confirmed.
struct TTituloImpresso {
    Variant chave;
    int numero;
};

// The titles' numbers and issued state as one unit of work, open while the job goes to the
// printer: committed once the printer took the job, undone when the writes or the job fail.
// Inside a transaction the host holds open the unit runs under a savepoint, so that a failure
// leaves that transaction as it was; the commit ends it, as a title's commit always did.
class TGravacaoTitulos {
public:
    TGravacaoTitulos() : unidade_(DatabaseByName("data_base"), "BOLETOS_NOTA_SAIDA") { q_->SetDatabaseName("data_base"); }

    void Grava(const std::vector<TTituloImpresso>& titulos) {
        q_->SQL.SetText("update VORNA_FIN.TITULO_RECEBER\r\n"
                        "set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'\r\n"
                        "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
        for (const TTituloImpresso& t : titulos) {
            q_->ParamByName("numero_titulo_banco").SetAsInteger(t.numero);
            q_->ParamByName("sequencial_titulo_receber").SetValue(t.chave);
            q_->ExecSQL();
        }
    }
    void Confirma() {
        unidade_.Complete();
        q_->SQL.SetText("commit");
        q_->ExecSQL();
    }

private:
    TWorkUnit unidade_;
    std::unique_ptr<TQuery> q_ = std::make_unique<TQuery>();
};

// The notes of the title's observation lines: "Nota Fiscal: 123/124/125", or "" without any.
std::string NotaFiscal(int titulo) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(std::string("Select Observacao2 from Vorna_Fin.Titulo_Receber_Observacao ") +
                   " where sequencial_titulo_receber = :seq ");
    q->ParamByName("seq").SetAsInteger(titulo);
    q->Open();
    std::string nota;
    for (; !q->Eof(); q->Next())
        nota += (nota.empty() ? "Nota Fiscal: " : "/") + q->FieldByName("Observacao2")->AsString();
    return nota;
}

bool ImprimeNotaFiscal() {
    const Variant cooperativa = RetornaConfiguracao("CODIGO_COOPERATIVA");
    return cooperativa.IsNumeric() && cooperativa.AsDouble() > 0;
}

void ImprimeCampo(TRDprint& impressora, const TFormularioBoleto& formulario, const TCampoBoleto& campo,
                  const TLinhaBoleto& linha) {
    if (campo.condicao && !campo.condicao(linha)) return;
    std::string texto = linha.Texto(campo.conteudo);
    if (campo.tamanho > 0) texto = Copy(texto, campo.inicio, campo.tamanho);
    int coluna = campo.coluna + (campo.semDeslocamento ? 0 : formulario.deslocamento);
    if (campo.alinhamento == TAlinhamento::Direita) coluna -= Length(texto);
    ImprimeTexto(impressora, campo.linha, coluna, texto, campo.fontes);
}

void AjustaPagina(TRDprint& impressora, const TPaginaBoleto& pagina) {
    impressora.FonteTamanhoPadrao = pagina.fonte;
    impressora.TamanhoQteColunas = pagina.colunas;
    impressora.TamanhoQteLinhas = pagina.linhas;
    if (pagina.linhasPorPolegada) impressora.TamanhoQteLPP = *pagina.linhasPorPolegada;
}

// What the host's variable holds; a clear error when the host passed none.
template <typename T>
T& VariavelHost(T** variavel, const char* falta) {
    if (!variavel || !*variavel) throw Exception(std::string("Impressão dos boletos: ") + falta);
    return **variavel;
}

}  // namespace

std::string TLinhaBoleto::Texto(std::string_view modelo) const {
    std::string texto;
    size_t i = 0;
    while (i < modelo.size()) {
        const size_t abre = modelo.find('{', i);
        const size_t fecha = abre == std::string_view::npos ? abre : modelo.find('}', abre);
        if (fecha == std::string_view::npos) {
            texto += modelo.substr(i);
            break;
        }
        texto += modelo.substr(i, abre - i);
        texto += Valor(modelo.substr(abre + 1, fecha - abre - 1));
        i = fecha + 1;
    }
    return texto;
}

std::string TLinhaBoleto::Valor(std::string_view campo) const {
    const size_t doisPontos = campo.find(':');
    const std::string_view nome = campo.substr(0, doisPontos);
    const std::string_view formato = doisPontos == std::string_view::npos ? std::string_view() : campo.substr(doisPontos + 1);
    if (nome == "NOTA") return nota_;
    if (nome == "#") return FormataValor(numero_, formato.empty() ? "n0" : formato);
    if (formato.empty()) return dados_.FieldByName(nome)->AsString();
    return FormataValor(ValorNumerico(dados_, nome), formato);
}

void ImprimeBoletosNotaSaida(TQuery** dados, TRDprint** impressora, const TFormularioBoleto& formulario) {
    TQuery& q = VariavelHost(dados, "o conjunto de dados dos títulos não foi informado.");
    TRDprint& rd = VariavelHost(impressora, "a impressora não foi informada.");
    q.Open();
    int numero = q.IsEmpty() ? 0 : q.FieldByName("numero_primeiro_boleto")->AsInteger();
    q.First();
    const bool comNota = formulario.notaFiscal && ImprimeNotaFiscal();
    if (formulario.pagina) AjustaPagina(rd, *formulario.pagina);
    TTrabalhoMatricial trabalho(rd);
    std::vector<TTituloImpresso> titulos;
    while (!q.Eof()) {
        TField* chave = q.FieldByName("sequencial_titulo_receber");
        const TLinhaBoleto linha(q, numero, comNota ? NotaFiscal(chave->AsInteger()) : std::string());
        for (const TCampoBoleto& campo : formulario.campos) ImprimeCampo(rd, formulario, campo, linha);
        titulos.push_back({chave->Value(), numero});
        q.Next();
        if (!q.Eof()) {
            rd.Novapagina();
            ++numero;
        }
    }
    // A cancelled dialog leaves the job unsent and the titles untouched.
    if (!trabalho.Setup() || titulos.empty()) {
        trabalho.Fechar();
        return;
    }
    // The titles are written before the job goes out and committed only once the printer took
    // it: a failure of either prints nothing and writes nothing.
    TGravacaoTitulos gravacao;
    gravacao.Grava(titulos);
    trabalho.Fechar();
    gravacao.Confirma();
}

}  // namespace vorna
