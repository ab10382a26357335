// The observation texts of the boleto service form: placeholders in angle brackets of a bank's or
// account's observation, each group replaced by the title's own data. Placeholders match exactly,
// letter case included; amounts use the library's number settings.
#include "boleto/issuing/U_EdocImpressaoBoleto.h"

#include <initializer_list>

#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

bool Contem(const std::string& texto, std::string_view marca) { return texto.find(marca) != std::string::npos; }

// Two decimals and no thousands separator: 1234.5 gives 1234.50 where the decimal separator is a
// point, and 0 gives 0.00.
std::string Valor(double v) { return FormatFloat("####0.00", v); }

// A placeholder and the column of the look-up's first row that replaces it ("" without a row).
struct TTroca {
    // The marker is written with its angle brackets, exactly as it stands in the text.
    const char* marca;
    const char* coluna;
};

// Runs the look-up of the title when the text holds one of the placeholders and replaces them in
// turn; a failing look-up leaves the text as the replacements before the failure made it.
std::string ComConsulta(const std::string& texto, const char* sql, double titulo, std::initializer_list<TTroca> trocas) {
    // A text without any of the markers returns at once and costs no query.
    bool usada = false;
    for (const TTroca& t : trocas) usada = usada || Contem(texto, t.marca);
    if (!usada) return texto;
    std::string out = texto;
    try {
        // The look-up has a query of its own, so the boleto query stays on its row. It is
        // destroyed on leaving the block, also when an exception ends it.
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
        q.ParamByName("sequencial_titulo_receber").SetAsFloat(titulo);
        q.Open();
        for (const TTroca& t : trocas)
            out = SubstituiTexto(out, t.marca, q.IsEmpty() ? "" : q.FieldByName(t.coluna)->AsString());
    } catch (const Exception&) {
    }
    return out;
}

// The date text read with the short date format and written back as dd/mm/yyyy; a text that is no
// date leaves the input unchanged.
std::string TrocaData(const std::string& texto, std::string_view marca, const std::string& data) {
    if (!Contem(texto, marca)) return texto;
    // A blank date removes the placeholder, while a text that cannot be read as a date leaves it
    // standing.
    if (Trim(data).empty()) return SubstituiTexto(texto, marca, "");
    TDateTime d;
    if (!TryStrToDate(data, d)) return texto;
    // With day first in the short date format, "5/3/2024" comes out as "05/03/2024".
    return SubstituiTexto(texto, marca, FormatDateTime("dd/mm/yyyy", d));
}

}  // namespace

// A title with no related invoice finds no row, and its placeholder is then removed.
std::string TF_eDocImpressaoBoleto::SubstituiNumeroNota(const std::string& Texto, double Titulo) {
    return ComConsulta(Texto,
                       "SELECT /*PRG# 9070*/ nvl(ns.nota_saida,'')nota_saida\r\n"
                       "  FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER r\r\n"
                       "  JOIN VORNA_MAT.NOTA_SAIDA ns ON ns.SEQUENCIAL_NOTA_SAIDA = r.SEQUENCIAL_NOTA_SAIDA\r\n"
                       " WHERE r.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
                       Titulo, {{"<numero nota>", "NOTA_SAIDA"}});
}

std::string TF_eDocImpressaoBoleto::SubstituiNumeroPedido(const std::string& Texto, double Titulo) {
    return ComConsulta(Texto,
                       "SELECT /*PRG# 9070*/ p.NUMERO_PEDIDO\r\n"
                       "  FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER r\r\n"
                       "  JOIN VORNA_VEN.PEDIDO p ON p.SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO\r\n"
                       " WHERE r.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
                       Titulo, {{"<numero pedido>", "NUMERO_PEDIDO"}});
}

// One query serves both placeholders, and either of them in the text is enough to run it.
std::string TF_eDocImpressaoBoleto::SubstituiCodigoClienteAgente(const std::string& Texto, double Titulo) {
    return ComConsulta(Texto,
                       "SELECT /*PRG# 9070*/ CODIGO_CLIENTE, CODIGO_REPRESENTANTE\r\n"
                       "  FROM VORNA_FIN.TITULO_RECEBER\r\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
                       Titulo, {{"<codigo cliente>", "CODIGO_CLIENTE"}, {"<codigo agente>", "CODIGO_REPRESENTANTE"}});
}

// Option 1 puts a whole sentence in place of the placeholder; any other option puts in the bare
// amount.
std::string TF_eDocImpressaoBoleto::SubstituiValorAbatimento(const std::string& Texto, int Opcao, double Abatimento,
                                                              double OpcaoValor) {
    // The flag must be taken from the text before the replacement removes the placeholder. It
    // records the placeholder, not the outcome: it is 1 even when an empty text is put in, and
    // PreencheTituloBoleto then leaves DescontoAbatimento at zero.
    ObservacaoValorAbatimento = Contem(Texto, "<valor abatimento>") ? 1 : 0;
    std::string valor = FormatFloat(",0.00", Abatimento);
    // The sentence needs an abatement above zero and value option 0. An abatement of 25 with
    // option 0 gives the sentence with R$25.00; with option 2 nothing is printed.
    if (Opcao == 1)
        valor = Abatimento <= 0 || OpcaoValor != 0 ? "" : " Conceder Abatimento de R$" + valor + " sobre o Valor do Título";
    return SubstituiTexto(Texto, "<valor abatimento>", valor);
}

// This placeholder is spelled with an underscore. The one with a blank is a different marker,
// handled by SubstituiMulta.
std::string TF_eDocImpressaoBoleto::SubstituiValorMulta(const std::string& Texto, double ValorMulta) {
    return SubstituiTexto(Texto, "<valor_multa>", Valor(ValorMulta));
}

std::string TF_eDocImpressaoBoleto::SubstituiDiasProtesto(const std::string& Texto, int Opcao, double Dias) {
    // As with the abatement, the flag is read off the text before the placeholder is gone.
    ObservacaoDiasProtesto = Contem(Texto, "<dias protesto>") ? 1 : 0;
    std::string dias = FloatToStr(Dias);
    // With option 1, 5 days give "Sujeito a Protesto após 5 dias do Vencimento", and zero or fewer
    // give nothing. With another option the bare number is put in, zero included.
    if (Opcao == 1) dias = Dias <= 0 ? "" : "Sujeito a Protesto após " + dias + " dias do Vencimento";
    return SubstituiTexto(Texto, "<dias protesto>", dias);
}

// Two placeholders give the percentage. The order of the replacements does not matter, because the
// opening bracket keeps "<multa>" from matching inside "<valor multa>" or "<percentual multa>".
std::string TF_eDocImpressaoBoleto::SubstituiMulta(const std::string& Texto, double ValorMulta, double PercentualMulta) {
    std::string t = SubstituiTexto(Texto, "<valor multa>", Valor(ValorMulta));
    t = SubstituiTexto(t, "<multa>", Valor(PercentualMulta));
    return SubstituiTexto(t, "<percentual multa>", Valor(PercentualMulta));
}

// A zero is printed as 0.00 here and in SubstituiDesconto; neither drops its placeholder for lack
// of a value.
std::string TF_eDocImpressaoBoleto::SubstituiMoraDiaria(const std::string& Texto, double ValorMora, double PercentualMora) {
    std::string t = SubstituiTexto(Texto, "<valor mora diaria>", Valor(ValorMora));
    return SubstituiTexto(t, "<percentual mora diaria>", Valor(PercentualMora));
}

std::string TF_eDocImpressaoBoleto::SubstituiDesconto(const std::string& Texto, double ValorDesconto,
                                                       double PercentualDesconto) {
    std::string t = SubstituiTexto(Texto, "<valor desconto>", Valor(ValorDesconto));
    return SubstituiTexto(t, "<percentual desconto>", Valor(PercentualDesconto));
}

std::string TF_eDocImpressaoBoleto::SubstituiDataDesconto(const std::string& Texto, const std::string& Data) {
    return TrocaData(Texto, "<data desconto>", Data);
}

std::string TF_eDocImpressaoBoleto::SubstituiDataProtesto(const std::string& Texto, const std::string& Data) {
    return TrocaData(Texto, "<data protesto>", Data);
}

// Passes the text through every group in turn, each working on the result of the one before, with
// values from the boleto query's current row. Besides returning the text, it sets the abatement
// and protest flags that the filling of the title reads, so it must run before those are used.
std::string TF_eDocImpressaoBoleto::SubstituiObservacao(const std::string& Observacao, int GeraObservacaoPadrao,
                                                         int OpcaoValor) {
    TQuery& r = *Q_Impressao_Boleto_Laser;
    auto numero = [&r](const char* campo) { return r.FieldByName(campo)->AsFloat(); };
    auto texto = [&r](const char* campo) { return r.FieldByName(campo)->AsString(); };
    const double titulo = numero("SEQUENCIAL_TITULO_RECEBER");
    std::string t = SubstituiNumeroNota(Observacao, titulo);
    t = SubstituiNumeroPedido(t, titulo);
    t = SubstituiCodigoClienteAgente(t, titulo);
    // The observation's own GERAR_OBS_PADRAO_VARIAVEIS decides between sentence and bare value,
    // here and for the protest days.
    t = SubstituiValorAbatimento(t, GeraObservacaoPadrao, numero("DESCONTO_ABATIMENTO"), OpcaoValor);
    t = SubstituiValorMulta(t, numero("VALOR_MULTA"));
    t = SubstituiDiasProtesto(t, GeraObservacaoPadrao, numero("DIAS_PROTESTO"));
    t = SubstituiMulta(t, numero("VALOR_MULTA"), numero("MULTA"));
    t = SubstituiMoraDiaria(t, numero("MORA_DIARIA"), numero("PERCENTUAL_MORA_DIARIA"));
    t = SubstituiDesconto(t, numero("VALOR_DESCONTO"), numero("DESCONTO"));
    // Dates are passed as text, since TrocaData parses them itself.
    t = SubstituiDataDesconto(t, texto("DATA_DESCONTO"));
    return SubstituiDataProtesto(t, texto("DATA_PROTESTO"));
}

}  // namespace vorna
