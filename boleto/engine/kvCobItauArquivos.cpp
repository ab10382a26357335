// The CNAB 400 remittance and return of Itaú and Indusval, as tables of fields and codes.
#include "boleto/engine/kvCobItauArquivos.h"

#include "boleto/engine/kvCobRegistro.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

using namespace kvcob;
using C = TkvContextoRemessa;
using P = TkvPreenchimento;
// Writes and reads 400-character collection files by handing tables of fields to the shared record
// builder and reader. GerarRemessa puts the collection and the current title in a context, from
// which the field sources of the header, detail and trailer tables draw their text. LerRetorno
// checks the header line, then lets the return table fill one title that is added to the
// collection for each detail line. Code tables translate events and document kinds between the
// enums and the file's codes, with separate tables for writing and reading.
constexpr P N = P::Numero;
constexpr P T = P::Texto;

// The events a remittance can carry. A title whose event is not listed makes Movimento raise an
// exception, so a new event needs its row here before it can be sent.
constexpr TkvCodigo<TTipoOcorrencia> kMovimentos[] = {
    {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "18"}, {toRemessaDispensarJuros, "47"},
};

// Kinds may share a code, as edNotaPromissoria and edNotaPromissoriaRural do with "02", so the
// code alone does not give back the exact kind. Unlisted kinds go out as "99" through Especie.
constexpr TkvCodigo<TEspecieDocumento> kEspecies[] = {
    {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"}, {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"}, {edNotaSeguro, "03"}, {edMensalidadeEscolar, "04"}, {edRecibo, "05"},
    {edContrato, "06"}, {edCosseguros, "07"}, {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"}, {edNotaDebito, "13"},
};

std::string Movimento400(const C& c) { return Movimento(kMovimentos, c); }

std::string Especie(const C& c) {
    // The enum is named explicitly because a template argument cannot be deduced from an array
    // that must first convert to a span.
    const char* e = CodigoDe<TEspecieDocumento>(kEspecies, Titulo(c).EspecieDocumento);
    return e ? e : "99";
}

// Each row starts where the one before ends (1 + 11 = 12, 12 + 15 = 27), and the last, 395 + 6,
// ends at 400; MontarRegistro raises otherwise. The sources may read the first title and the
// collection but not Titulo(c), since no current title is set when the header is built.
const TkvCampoRemessa kHeader[] = {
    {1, 11, T, "01REMESSA01"}, {12, 15, T, "COBRANCA"},
    {27, 4, N, [](const C& c) { return ContaPrimeiro(c).CodigoAgencia; }},
    {31, 2, N, "00"},
    {33, 5, N, [](const C& c) { return ContaPrimeiro(c).NumeroConta; }},
    {38, 1, T, [](const C& c) { return ContaPrimeiro(c).DigitoConta; }},
    {39, 8, T, ""},
    {47, 30, T, [](const C& c) { return c.primeiro.Cedente.Nome; }},
    {77, 3, N, [](const C& c) { return ContaPrimeiro(c).Banco.Codigo(); }},
    {80, 15, T, [](const C& c) { return ContaPrimeiro(c).Banco.Nome(); }},
    {95, 6, N, [](const C& c) { return DataDDMMAA(c.cobranca.DataArquivo); }},
    {101, 294, T, ""}, {395, 6, N, "000001"},
};

// One record per title, with the same tiling rule as the header: changing a width means moving
// every later start or resizing a filler. An empty fixed text yields a field of padding alone,
// zeros under N and blanks under T. The closing sequence number is the index plus 2, because the
// index starts at 0 and the header is record 1: the first title is record 2.
const TkvCampoRemessa kDetalhe[] = {
    {1, 1, N, "1"},
    {2, 2, N, [](const C& c) { return InscricaoDoisDigitos(Titulo(c).Cedente.TipoInscricao); }},
    {4, 14, N, [](const C& c) { return Titulo(c).Cedente.NumeroCPFCGC; }},
    {18, 4, N, [](const C& c) { return Conta(Titulo(c)).CodigoAgencia; }},
    {22, 2, N, "00"},
    {24, 5, N, [](const C& c) { return Conta(Titulo(c)).NumeroConta; }},
    {29, 1, T, [](const C& c) { return Conta(Titulo(c)).DigitoConta; }},
    {30, 8, T, ""},
    {38, 25, T, [](const C& c) { return Titulo(c).SeuNumero; }},
    {63, 8, N, [](const C& c) { return Titulo(c).NossoNumero; }},
    {71, 13, N, ""},
    {84, 3, N, [](const C& c) { return Titulo(c).Carteira; }},
    {87, 21, T, ""}, {108, 1, T, "I"}, {109, 2, N, Movimento400},
    {111, 10, T, [](const C& c) { return Titulo(c).NumeroDocumento; }},
    {121, 6, N, [](const C& c) { return DataDDMMAA(Titulo(c).DataVencimento); }},
    {127, 13, N, [](const C& c) { return Centavos(Titulo(c).ValorDocumento); }},
    {140, 3, N, [](const C& c) { return Conta(Titulo(c)).Banco.Codigo(); }},
    {143, 5, N, ""}, {148, 2, N, Especie},
    {150, 1, T, [](const C& c) { return std::string(Titulo(c).AceiteDocumento == adSim ? "A" : "N"); }},
    {151, 6, N, [](const C& c) { return DataDDMMAA(Titulo(c).DataDocumento); }},
    {157, 4, T, ""},
    {161, 13, N, [](const C& c) { return Centavos(Titulo(c).ValorMoraJuros); }},
    {174, 6, N, [](const C& c) {
         // A date of 0 means no discount date; it is written as six zeros and never reaches the
         // date formatter, which would treat it as a real day.
         return Titulo(c).DataDesconto != 0 ? DataDDMMAA(Titulo(c).DataDesconto) : std::string("000000");
     }},
    {180, 13, N, [](const C& c) { return Centavos(Titulo(c).ValorDesconto); }},
    {193, 13, N, [](const C& c) { return Centavos(Titulo(c).ValorIOF); }},
    {206, 13, N, [](const C& c) { return Centavos(Titulo(c).ValorAbatimento); }},
    {219, 2, N, [](const C& c) { return InscricaoDoisDigitos(Titulo(c).Sacado.TipoInscricao); }},
    {221, 14, N, [](const C& c) { return Titulo(c).Sacado.NumeroCPFCGC; }},
    {235, 30, T, [](const C& c) { return Titulo(c).Sacado.Nome; }},
    {265, 10, T, ""},
    {275, 40, T, [](const C& c) { return EnderecoCompleto(Titulo(c).Sacado); }},
    {315, 12, T, [](const C& c) { return Titulo(c).Sacado.Endereco.Bairro; }},
    {327, 8, P::ZerosDireita, [](const C& c) { return Titulo(c).Sacado.Endereco.CEP(); }},
    {335, 15, T, [](const C& c) { return Titulo(c).Sacado.Endereco.Cidade; }},
    {350, 2, P::BrancosEsquerda, [](const C& c) { return Titulo(c).Sacado.Endereco.Estado(); }},
    {352, 43, T, ""},
    {395, 6, N, [](const C& c) { return std::to_string(c.indice + 2); }},
};

// Counts the header and itself besides the titles: with 3 titles the details are records 2 to 4
// and the trailer is 5.
const TkvCampoRemessa kTrailer[] = {
    {1, 1, N, "9"}, {2, 393, T, ""},
    {395, 6, N, [](const C& c) { return std::to_string(c.cobranca.Titulos.Count() + 2); }},
};

using V = TkvValorLido;
using K = TkvConversao;

// Codes are compared as integers, so "06" in the file matches 6. Each code appears once, which
// makes the row order irrelevant, while several codes may lead to one event, as 6 and 8 both do to
// toRetornoLiquidado.
constexpr TkvOcorrenciaRetorno kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
    {8, toRetornoLiquidado}, {9, toRetornoBaixado}, {11, toRetornoTituloEmSer}, {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado}, {16, toRetornoComandoRecusado},
    {17, toRetornoComandoRecusado}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
    {32, toRetornoProtestado}, {34, toRetornoDespesasProtesto}, {45, toRetornoDespesasProtesto},
    {35, toRetornoDespesasSustacaoProtesto}, {46, toRetornoDespesasSustacaoProtesto},
    {26, toRetornoDebitoTarifas}, {27, toRetornoDebitoTarifas}, {28, toRetornoDebitoTarifas},
    {29, toRetornoDebitoTarifas}, {30, toRetornoDebitoTarifas}, {33, toRetornoDebitoTarifas},
    {36, toRetornoDebitoTarifas}, {37, toRetornoDebitoTarifas}, {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas}, {40, toRetornoDebitoTarifas}, {41, toRetornoDebitoTarifas},
    {42, toRetornoDebitoTarifas}, {43, toRetornoDebitoTarifas}, {44, toRetornoDebitoTarifas},
    {48, toRetornoDebitoTarifas}, {51, toRetornoDebitoTarifas}, {52, toRetornoDebitoTarifas},
    {53, toRetornoDebitoTarifas}, {54, toRetornoDebitoTarifas}, {55, toRetornoDebitoTarifas},
    {56, toRetornoDebitoTarifas},
};

// Pairs a numeric code of the return file with the kind it stands for on reading.
struct TkvEspecieRetorno {
    int codigo;
    TEspecieDocumento especie;
};
// Has one kind per code, so a kind that shares its code on writing comes back as the table's
// choice: edDuplicataServicoIndicacao goes out as "08" and returns as edDuplicataServico.
constexpr TkvEspecieRetorno kEspeciesRetorno[] = {
    {1, edDuplicataMercantil}, {2, edNotaPromissoria}, {3, edNotaSeguro}, {4, edMensalidadeEscolar},
    {5, edRecibo}, {6, edContrato}, {7, edCosseguros}, {8, edDuplicataServico}, {9, edLetraCambio},
    {13, edNotaDebito},
};

// Positions 174-175: blank is edOutros.
TEspecieDocumento EspecieLida(std::string_view linha, int numeroLinha) {
    // Blanks must be caught before LerCampo, whose integer conversion accepts digits and raises on
    // anything else.
    if (Trim(Copy(linha, 174, 2)).empty()) return edOutros;
    int codigo = LerCampo(linha, numeroLinha, 174, 175, K::Inteiro).inteiro;
    for (const auto& e : kEspeciesRetorno)
        if (e.codigo == codigo) return e.especie;
    // A numeric code outside the table, such as the 99 that Especie writes, also ends as edOutros
    // instead of raising.
    return edOutros;
}

// Here the rows give first and last position, not position and width, and they may leave gaps,
// since nothing checks that they tile the line. Positions are those of the return layout and
// differ from the remittance: the carteira is read at 83-85 but written at 84-86. The document
// kind is left to EspecieLida because it may be blank.
const TkvCampoRetorno kDetalheRetorno[] = {
    {2, 3, K::Texto, [](TkvTitulo& t, const V& v) {
         t.Cedente.TipoInscricao = v.texto == "01" ? tiPessoaFisica : v.texto == "02" ? tiPessoaJuridica : tiOutro;
     }},
    {4, 17, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
    {18, 21, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
    {24, 28, K::Texto, [](TkvTitulo& t, const V& v) {
         // The account number also serves as the beneficiary code, and its digit, in the next
         // field, as that code's digit.
         t.Cedente.ContaBancaria.NumeroConta = v.texto;
         t.Cedente.CodigoCedente = v.texto;
     }},
    {29, 29, K::Texto, [](TkvTitulo& t, const V& v) {
         t.Cedente.ContaBancaria.DigitoConta = v.texto;
         t.Cedente.DigitoCodigoCedente = v.texto;
     }},
    {38, 62, K::Texto, [](TkvTitulo& t, const V& v) { t.SeuNumero = v.texto; }},
    {63, 70, K::Texto, [](TkvTitulo& t, const V& v) { t.NossoNumero = v.texto; }},
    {83, 85, K::Texto, [](TkvTitulo& t, const V& v) { t.Carteira = v.texto; }},
    {109, 110, K::Inteiro, [](TkvTitulo& t, const V& v) {
         // An unlisted code becomes toRetornoOutrasOcorrencias, so an unfamiliar event does not
         // stop the reading.
         t.TipoOcorrencia = OcorrenciaDe(kOcorrencias, v.inteiro, toRetornoOutrasOcorrencias);
     }},
    {153, 165, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDocumento = v.valor; }},
    {176, 188, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDespesaCobranca = v.valor; }},
    {215, 227, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorIOF = v.valor; }},
    {228, 240, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorAbatimento = v.valor; }},
    {241, 253, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDesconto = v.valor; }},
    {267, 279, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorMoraJuros = v.valor; }},
    {280, 292, K::CentavosAparado, [](TkvTitulo& t, const V& v) { t.ValorOutrosCreditos = v.valor; }},
    {296, 301, K::Data6, [](TkvTitulo& t, const V& v) { t.DataCredito = v.data; }},
    {325, 354, K::Texto, [](TkvTitulo& t, const V& v) {
         // The table takes the payer's name but no inscription, so the kind is set to tiOutro.
         t.Sacado.TipoInscricao = tiOutro;
         t.Sacado.Nome = v.texto;
     }},
};

}  // namespace

bool TkvBancoCNAB400Itau::GerarRemessa(TkvCobranca& cob, TStringList& remessa) const {
    remessa.Clear();
    // Must come before the context is built, which takes the first title by reference.
    if (cob.Titulos.Count() == 0) throw Exception("Não há títulos para gerar remessa");
    C ctx{cob, cob.Titulos[0]};
    remessa.Add(MontarRegistro(kHeader, ctx, 400, "header"));
    for (int i = 0; i < cob.Titulos.Count(); ++i) {
        const TkvTitulo& t = cob.Titulos[i];
        // Compared as three-digit text, title by title, before its record is built. A foreign
        // title stops the run, and the records already added stay in the list.
        if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != Numero())
            throw Exception(Format("Titulo não pertence ao banco %s - %s", {Numero(), GetNomeBanco()}));
        ctx.titulo = &t;
        ctx.indice = i;
        remessa.Add(MontarRegistro(kDetalhe, ctx, 400, "detalhe"));
    }
    remessa.Add(MontarRegistro(kTrailer, ctx, 400, "trailer"));
    return true;
}

bool TkvBancoCNAB400Itau::LerRetorno(TkvCobranca& cob, const TStringList& retorno) const {
    // Emptied before any check, so a rejected file leaves no titles from an earlier reading.
    cob.Titulos.Clear();
    if (retorno.Count() == 0) throw Exception("O retorno está vazio. Não há dados para processar");
    const std::string& header = retorno[0];
    if (Copy(header, 1, 19) != "02RETORNO01COBRANCA")
        throw Exception(cob.NomeArquivo + " não é um arquivo de retorno de cobrança");
    if (Copy(header, 77, 3) != Numero())
        throw Exception(Format("Este não é um retorno de cobrança do banco %s - %s", {Numero(), GetNomeBanco()}));
    // One title serves the whole file. The bank and beneficiary name are set once from the header,
    // and each detail line overwrites the fields of the table and the document kind; anything else
    // set on it would carry over to the following titles.
    TkvTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.SetCodigo(Numero());
    titulo.Cedente.Nome = Trim(Copy(header, 47, 30));
    cob.DataArquivo = LerCampo(header, 1, 95, 100, K::Data6).data;
    cob.NumeroArquivo = LerCampo(header, 1, 109, 113, K::Inteiro).inteiro;
    // Skips the header and the last line, which is taken as the trailer without being examined; a
    // file with two lines yields no titles and still returns true.
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        const std::string& linha = retorno[i];
        if (Copy(linha, 1, 1) != "1") continue;
        // i counts from 0, while error messages number the lines from 1.
        LerRegistro(kDetalheRetorno, linha, i + 1, titulo);
        titulo.EspecieDocumento = EspecieLida(linha, i + 1);
        cob.Titulos.Add(titulo);
    }
    return true;
}

}  // namespace vorna
