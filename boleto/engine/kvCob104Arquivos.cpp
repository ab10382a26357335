// Caixa's collection files: the CNAB 240 remittance (file header, lot header, segments P and Q,
// lot and file trailers) and the CNAB 400 remittance, and the readers of both return layouts.
// Every record is a table of fields; the code tables translate instructions and events.
#include "boleto/engine/kvCob104Arquivos.h"

#include <iterator>

#include "boleto/engine/kvCobBanco.h"
#include "boleto/engine/kvCobRegistro.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna::kvcob104 {

namespace {

using namespace kvcob;
using C = TkvContextoRemessa;
using P = TkvPreenchimento;
// A remittance row gives start, width, filling and value: {4, 4, N, "0001"} covers positions 4 to
// 7, so the next row starts at 8. The rows leave no gap, and a changed width moves the rows after
// it.
constexpr P N = P::Numero;
constexpr P T = P::Texto;

const char* const kNome = "Caixa Econ. Federal";


// A type that is neither person nor company becomes 3 in the headers. Segment Q writes 9 in that
// case, so it doesn't use this function.
std::string Inscricao240(TTipoInscricao t) { return t == tiPessoaFisica ? "1" : t == tiPessoaJuridica ? "2" : "3"; }
// The account's check digit over the agency at 5 and the account at 12 digits.
std::string DigitoAgenciaConta(const TkvContaBancaria& c) {
    return CalcularModulo11(Z(c.CodigoAgencia, 5) + Z(c.NumeroConta, 12), 9, false);
}

// Two instructions share code 31: waiving interest and changing the payer's name or address.
constexpr TkvCodigo<TTipoOcorrencia> kMovimentos240[] = {
    {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"}, {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "31"}, {toRemessaAlterarNomeEnderecoSacado, "31"},
};

constexpr TkvCodigo<TEspecieDocumento> kEspecies240[] = {
    {edApoliceSeguro, "20"}, {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"}, {edLetraCambio, "07"},
    {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"}, {edNotaCreditoIndustrial, "10"},
    {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"}, {edNotaPromissoriaRural, "13"},
    {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"}, {edNotaSeguro, "16"}, {edRecibo, "17"},
    {edFatura, "18"}, {edNotaDebito, "19"}, {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"},
};

// Ties the table to the one-argument form that the rows call. Segments P and Q both use it, so the
// two records of a title carry the same movement code.
std::string Movimento240(const C& c) { return Movimento(kMovimentos240, c); }

std::string Especie240(const C& c) {
    const char* e = CodigoDe<TEspecieDocumento>(kEspecies240, Titulo(c).EspecieDocumento);
    // A kind with no row in the table comes back as null and is sent as 99.
    return e ? e : "99";
}

// Whole days from the due date to a later date, or nothing when the date is not later.
bool Depois(TDateTime data, TDateTime vencimento) { return data != 0 && data > vencimento; }
// A TDateTime counts days, with the time of day as the fraction, and the cast drops that fraction:
// 5.75 days give "5". The rows call it only after Depois has accepted the date.
std::string Dias(TDateTime de, TDateTime ate) { return std::to_string(static_cast<long long>(ate - de)); }

// The header is written before the loop assigns ctx.titulo, so its rows read the beneficiary and
// the account from c.primeiro. The first title thus speaks for the whole file.
const TkvCampoRemessa kHeaderArquivo240[] = {
    {1, 3, N, "104"}, {4, 4, N, "0000"}, {8, 1, N, "0"}, {9, 9, T, ""},
    {18, 1, N, [](const C& c) { return Inscricao240(c.primeiro.Cedente.TipoInscricao); }},
    {19, 14, N, [](const C& c) { return c.primeiro.Cedente.NumeroCPFCGC; }},
    {33, 16, N, [](const C& c) { return c.primeiro.Cedente.CodigoCedente; }},
    {49, 4, T, ""},
    {53, 5, N, [](const C& c) { return ContaPrimeiro(c).CodigoAgencia; }},
    {58, 1, N, [](const C& c) { return ContaPrimeiro(c).DigitoAgencia; }},
    {59, 12, N, [](const C& c) { return ContaPrimeiro(c).NumeroConta; }},
    {71, 1, N, [](const C& c) { return ContaPrimeiro(c).DigitoConta; }},
    {72, 1, N, [](const C& c) { return DigitoAgenciaConta(ContaPrimeiro(c)); }},
    {73, 30, T, [](const C& c) { return c.primeiro.Cedente.Nome; }},
    {103, 30, T, "CAIXA ECONOMICA FEDERAL"}, {133, 10, T, ""}, {143, 1, N, "1"},
    {144, 8, N, [](const C& c) { return DataDDMMAAAA(c.cobranca.DataArquivo); }},
    {152, 6, N, [](const C& c) { return FormatDateTime("hhnnss", c.cobranca.DataArquivo); }},
    {158, 6, N, [](const C& c) { return std::to_string(c.cobranca.NumeroArquivo); }},
    {164, 3, N, "030"}, {167, 5, N, ""}, {172, 20, T, ""},
    {192, 20, T, [](const C& c) { return std::string(c.cobranca.TipoMovimento == tmRemessaTeste ? "REMESSA-TESTE" : ""); }},
    {212, 29, T, ""},
};

// It repeats most of the file header's data, but the registration number is 15 wide here instead
// of 14, which puts the fields after it one position later. The file number takes 8 positions
// instead of 6.
const TkvCampoRemessa kHeaderLote240[] = {
    {1, 3, N, "104"}, {4, 4, N, "0001"}, {8, 1, N, "1"}, {9, 1, T, "R"}, {10, 2, N, "01"}, {12, 2, N, "00"},
    {14, 3, N, "020"}, {17, 1, T, ""},
    {18, 1, N, [](const C& c) { return Inscricao240(c.primeiro.Cedente.TipoInscricao); }},
    {19, 15, N, [](const C& c) { return c.primeiro.Cedente.NumeroCPFCGC; }},
    {34, 16, N, [](const C& c) { return c.primeiro.Cedente.CodigoCedente; }},
    {50, 4, T, ""},
    {54, 5, N, [](const C& c) { return ContaPrimeiro(c).CodigoAgencia; }},
    {59, 1, N, [](const C& c) { return ContaPrimeiro(c).DigitoAgencia; }},
    {60, 12, N, [](const C& c) { return ContaPrimeiro(c).NumeroConta; }},
    {72, 1, N, [](const C& c) { return ContaPrimeiro(c).DigitoConta; }},
    {73, 1, N, [](const C& c) { return DigitoAgenciaConta(ContaPrimeiro(c)); }},
    {74, 30, T, [](const C& c) { return c.primeiro.Cedente.Nome; }},
    {104, 40, T, ""}, {144, 40, T, ""},
    {184, 8, N, [](const C& c) { return std::to_string(c.cobranca.NumeroArquivo); }},
    {192, 8, N, [](const C& c) { return DataDDMMAAAA(c.cobranca.DataArquivo); }},
    {200, 8, T, ""}, {208, 33, T, ""},
};

// First of a title's two records. Its number within the lot is 2 x indice + 1, and segment Q takes
// the next one: the first title has 1 and 2, the second 3 and 4. The conditional fields come in
// groups, a code followed by its date, days or value, and the parts of a group must use the same
// condition.
const TkvCampoRemessa kSegmentoP[] = {
    {1, 3, N, "104"}, {4, 4, N, "0001"}, {8, 1, N, "3"},
    {9, 5, N, [](const C& c) { return std::to_string(2 * c.indice + 1); }},
    {14, 1, T, "P"}, {15, 1, T, ""}, {16, 2, N, Movimento240},
    {18, 5, N, [](const C& c) { return Conta(Titulo(c)).CodigoAgencia; }},
    {23, 1, N, [](const C& c) { return Conta(Titulo(c)).DigitoAgencia; }},
    {24, 12, N, [](const C& c) { return Conta(Titulo(c)).NumeroConta; }},
    {36, 1, N, [](const C& c) { return Conta(Titulo(c)).DigitoConta; }},
    {37, 1, N, [](const C& c) { return DigitoAgenciaConta(Conta(Titulo(c))); }},
    {38, 9, T, ""},
    {47, 11, N, [](const C& c) { return Titulo(c).NossoNumero; }},
    {58, 1, N, "1"}, {59, 1, N, "1"}, {60, 1, N, "1"},
    {61, 2, N, [](const C& c) {
         // Indexed straight by EmissaoBoleto, so the four entries must stay in the order of that
         // type's values, and a new value needs a new entry.
         static const char* const emissao[] = {"11", "22", "41", "52"};
         return std::string(emissao[Titulo(c).EmissaoBoleto]);
     }},
    {63, 11, N, [](const C& c) { return Titulo(c).SeuNumero; }},
    {74, 4, T, ""},
    {78, 8, N, [](const C& c) { return DataDDMMAAAA(Titulo(c).DataVencimento); }},
    {86, 15, N, [](const C& c) { return Centavos(Titulo(c).ValorDocumento); }},
    {101, 5, N, ""}, {106, 1, T, ""}, {107, 2, N, Especie240},
    {109, 1, T, [](const C& c) { return std::string(Titulo(c).AceiteDocumento == adSim ? "A" : "N"); }},
    {110, 8, N, [](const C& c) { return DataDDMMAAAA(Titulo(c).DataDocumento); }},
    {118, 1, N, [](const C& c) { return std::string(Titulo(c).ValorMoraJuros > Currency(0) ? "1" : "4"); }},
    {119, 8, N, [](const C& c) {
         const TkvTitulo& t = Titulo(c);
         // The date is sent only when there is interest and a date is set; otherwise the field
         // gets an empty value. Code 4 at position 118 tells the bank that there is no interest.
         return t.ValorMoraJuros > Currency(0) && t.DataMoraJuros != 0 ? DataDDMMAAAA(t.DataMoraJuros) : std::string();
     }},
    {127, 15, N, [](const C& c) {
         return Titulo(c).ValorMoraJuros > Currency(0) ? Centavos(Titulo(c).ValorMoraJuros) : std::string();
     }},
    {142, 1, N, [](const C& c) { return std::string(Titulo(c).ValorDesconto > Currency(0) ? "1" : "0"); }},
    {143, 8, N, [](const C& c) {
         const TkvTitulo& t = Titulo(c);
         // Discount follows the interest pattern, with code 0 at position 142 when there is none.
         return t.ValorDesconto > Currency(0) && t.DataDesconto != 0 ? DataDDMMAAAA(t.DataDesconto) : std::string();
     }},
    {151, 15, N, [](const C& c) {
         return Titulo(c).ValorDesconto > Currency(0) ? Centavos(Titulo(c).ValorDesconto) : std::string();
     }},
    {166, 15, N, [](const C& c) { return Centavos(Titulo(c).ValorIOF); }},
    {181, 15, N, [](const C& c) { return Centavos(Titulo(c).ValorAbatimento); }},
    {196, 25, T, [](const C& c) { return Titulo(c).SeuNumero; }},
    {221, 1, N, [](const C& c) {
         return std::string(Depois(Titulo(c).DataProtesto, Titulo(c).DataVencimento) ? "1" : "3");
     }},
    {222, 2, N, [](const C& c) {
         const TkvTitulo& t = Titulo(c);
         // Same test as the code at position 221, so code 3 goes with an empty count. A protest
         // date five days after the due date gives code 1 and "5".
         return Depois(t.DataProtesto, t.DataVencimento) ? Dias(t.DataVencimento, t.DataProtesto) : std::string();
     }},
    {224, 1, N, [](const C& c) {
         return std::string(Depois(Titulo(c).DataBaixa, Titulo(c).DataVencimento) ? "1" : "2");
     }},
    {225, 3, N, [](const C& c) {
         const TkvTitulo& t = Titulo(c);
         // Write-off works like protest, but its code without a date is 2 and its count has three
         // positions.
         return Depois(t.DataBaixa, t.DataVencimento) ? Dias(t.DataVencimento, t.DataBaixa) : std::string();
     }},
    {228, 2, N, "09"}, {230, 10, T, ""}, {240, 1, T, ""},
};

// Second record of the title, with the payer's data. It must follow its segment P directly, since
// its number is worked out from the same indice.
const TkvCampoRemessa kSegmentoQ[] = {
    {1, 3, N, "104"}, {4, 4, N, "0001"}, {8, 1, N, "3"},
    {9, 5, N, [](const C& c) { return std::to_string(2 * c.indice + 2); }},
    {14, 1, T, "Q"}, {15, 1, T, ""}, {16, 2, N, Movimento240},
    {18, 1, N, [](const C& c) {
         TTipoInscricao i = Titulo(c).Sacado.TipoInscricao;
         return std::string(i == tiPessoaFisica ? "1" : i == tiPessoaJuridica ? "2" : "9");
     }},
    {19, 15, N, [](const C& c) { return Titulo(c).Sacado.NumeroCPFCGC; }},
    {34, 40, T, [](const C& c) { return Titulo(c).Sacado.Nome; }},
    {74, 40, T, [](const C& c) { return EnderecoCompleto(Titulo(c).Sacado); }},
    {114, 15, T, [](const C& c) { return Titulo(c).Sacado.Endereco.Bairro; }},
    {129, 8, P::ZerosDireita, [](const C& c) { return Titulo(c).Sacado.Endereco.CEP(); }},
    {137, 15, T, [](const C& c) { return Titulo(c).Sacado.Endereco.Cidade; }},
    {152, 2, P::BrancosEsquerda, [](const C& c) { return Titulo(c).Sacado.Endereco.Estado(); }},
    {154, 1, N, "0"}, {155, 15, N, ""}, {170, 40, T, ""}, {210, 3, T, ""}, {213, 20, T, ""}, {233, 8, T, ""},
};

// c.linhas is the count of lines already in the list. It includes the file header, which isn't
// part of the lot, and leaves out this trailer, which is, so the two cancel out: one title gives
// header, lot header, P and Q, and the lot has 4 records.
const TkvCampoRemessa kTrailerLote240[] = {
    {1, 3, N, "104"}, {4, 4, N, "0001"}, {8, 1, N, "5"}, {9, 9, T, ""},
    {18, 6, N, [](const C& c) { return std::to_string(c.linhas); }},
    {24, 6, N, ""}, {30, 17, N, ""}, {47, 23, T, ""}, {70, 6, N, ""}, {76, 17, N, ""}, {93, 31, T, ""}, {124, 117, T, ""},
};

// The extra 1 counts this trailer itself. With one title there are 5 lines before it, and the file
// total is 6.
const TkvCampoRemessa kTrailerArquivo240[] = {
    {1, 3, N, "104"}, {4, 4, N, "9999"}, {8, 1, N, "9"}, {9, 9, T, ""}, {18, 6, N, "000001"},
    {24, 6, N, [](const C& c) { return std::to_string(c.linhas + 1); }},
    {30, 6, T, ""}, {36, 205, T, ""},
};

void ConferirBanco240(const TkvTitulo& t) {
    // The code is brought to three positions before comparing, the width of the literal.
    if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != "104")
        throw Exception(Format("O título (Nosso Número: %s) não pertence ao banco %s (%s)", {t.NossoNumero, "104", kNome}));
}

// Writes headers, then P and Q for each title, then trailers. The first title is checked before
// the first line goes out, the others as the loop reaches them, so an exception can leave earlier
// records in remessa; the list is complete only when the call returns.
bool GerarRemessaCNAB240(const TkvCobranca& cob, TStringList& remessa) {
    remessa.Clear();
    if (cob.Titulos.Count() == 0) throw Exception("Não há títulos para gerar remessa");
    const TkvTitulo& primeiro = cob.Titulos[0];
    ConferirBanco240(primeiro);
    C ctx{cob, primeiro};
    auto escrever = [&](std::span<const TkvCampoRemessa> campos, const char* nome) {
        // The count is taken before Add, so a record sees the lines above it and not itself. Both
        // trailers depend on this.
        ctx.linhas = remessa.Count();
        remessa.Add(MontarRegistro(campos, ctx, 240, nome));
    };
    escrever(kHeaderArquivo240, "header de arquivo");
    escrever(kHeaderLote240, "header de lote");
    for (int i = 0; i < cob.Titulos.Count(); ++i) {
        ConferirBanco240(cob.Titulos[i]);
        // The segments reach the title through the context, so both members must be set before
        // either segment is written.
        ctx.titulo = &cob.Titulos[i];
        ctx.indice = i;
        escrever(kSegmentoP, "segmento P");
        escrever(kSegmentoQ, "segmento Q");
    }
    escrever(kTrailerLote240, "trailer de lote");
    escrever(kTrailerArquivo240, "trailer de arquivo");
    return true;
}

// ---------------------------------------------------------------- CNAB 400 remittance

std::string Instrucoes(const TkvTitulo& t) {
    std::string r;
    // Joins the lines with one space and puts none in front: "A" and "B" give "A B".
    for (const std::string& linha : t.Instrucoes.Items()) r += (r.empty() ? "" : " ") + linha;
    // A line break inside the text would split the fixed-width record in two. A "\r\n" pair
    // becomes two spaces, which keeps the length.
    return StringReplace(StringReplace(r, "\r", " "), "\n", " ");
}

// Only a registration reaches the bank: the record has no field for any other instruction.
std::string Movimento400(const C& c) {
    if (Titulo(c).TipoOcorrencia != toRemessaRegistrar) OcorrenciaInvalida(Titulo(c));
    return "01";
}

// As in the other layout, the header speaks for the first title's beneficiary and account. Its own
// sequence number is the fixed 000001, which is why the details count from 2.
const TkvCampoRemessa kHeader400[] = {
    {1, 11, T, "01REMESSA01"}, {12, 15, T, "COBRANCA"},
    {27, 4, N, [](const C& c) { return ContaPrimeiro(c).CodigoAgencia; }},
    {31, 11, N, [](const C& c) { return ContaPrimeiro(c).NumeroConta; }},
    {42, 1, T, [](const C& c) { return ContaPrimeiro(c).DigitoConta; }},
    {43, 4, T, ""},
    {47, 30, T, [](const C& c) { return c.primeiro.Cedente.Nome; }},
    {77, 3, N, [](const C& c) { return ContaPrimeiro(c).Banco.Codigo(); }},
    {80, 15, T, "C ECON FEDERAL"},
    {95, 6, N, [](const C& c) { return DataDDMMAA(c.cobranca.DataArquivo); }},
    {101, 289, T, ""},
    {390, 5, N, [](const C& c) { return std::to_string(c.cobranca.NumeroArquivo); }},
    {395, 6, N, "000001"},
};

const TkvCampoRemessa kDetalhe400[] = {
    {1, 1, N, "1"},
    {2, 2, N, [](const C& c) { return InscricaoDoisDigitos(Titulo(c).Cedente.TipoInscricao); }},
    {4, 14, N, [](const C& c) { return Titulo(c).Cedente.NumeroCPFCGC; }},
    {18, 4, N, [](const C& c) { return Conta(Titulo(c)).CodigoAgencia; }},
    {22, 11, N, [](const C& c) { return Conta(Titulo(c)).NumeroConta; }},
    {33, 1, T, [](const C& c) { return Conta(Titulo(c)).DigitoConta; }},
    {34, 2, T, ""}, {36, 2, N, "00"},
    {38, 25, T, [](const C& c) { return Titulo(c).SeuNumero; }},
    {63, 10, N, [](const C& c) { return Titulo(c).NossoNumero; }},
    {73, 1, N, [](const C& c) { return Titulo(c).DigitoNossoNumero(); }},
    {74, 3, T, ""},
    {77, 30, T, [](const C& c) { return Instrucoes(Titulo(c)); }},
    {107, 2, N, [](const C& c) { return Titulo(c).Carteira; }},
    {109, 2, N, Movimento400},
    {111, 10, T, [](const C& c) { return Titulo(c).SeuNumero; }},
    {121, 6, N, [](const C& c) { return DataDDMMAA(Titulo(c).DataVencimento); }},
    {127, 13, N, [](const C& c) { return Centavos(Titulo(c).ValorDocumento); }},
    {140, 3, N, [](const C& c) { return Conta(Titulo(c)).Banco.Codigo(); }},
    {143, 5, N, ""}, {148, 2, N, "09"}, {150, 1, T, "N"},
    {151, 6, N, [](const C& c) { return DataDDMMAA(Titulo(c).DataDocumento); }},
    {157, 4, T, ""}, {161, 13, N, ""}, {174, 6, N, ""}, {180, 13, N, ""}, {193, 13, N, ""}, {206, 13, N, ""},
    {219, 2, N, [](const C& c) { return InscricaoDoisDigitos(Titulo(c).Sacado.TipoInscricao); }},
    {221, 14, N, [](const C& c) { return Titulo(c).Sacado.NumeroCPFCGC; }},
    {235, 40, T, [](const C& c) { return Titulo(c).Sacado.Nome; }},
    {275, 40, T, [](const C& c) { return EnderecoCompleto(Titulo(c).Sacado); }},
    {315, 12, T, [](const C& c) { return Titulo(c).Sacado.Endereco.Bairro; }},
    {327, 8, P::ZerosDireita, [](const C& c) { return Titulo(c).Sacado.Endereco.CEP(); }},
    {335, 15, T, [](const C& c) { return Titulo(c).Sacado.Endereco.Cidade; }},
    {350, 2, P::BrancosEsquerda, [](const C& c) { return Titulo(c).Sacado.Endereco.Estado(); }},
    {352, 6, N, ""}, {358, 10, N, ""}, {368, 22, T, ""}, {390, 2, N, "00"}, {392, 2, N, "00"}, {394, 1, N, "1"},
    {395, 6, N, [](const C& c) { return std::to_string(c.indice + 2); }},
};

// With three titles the header is 1, the details 2 to 4 and this trailer 5, which is the title
// count plus 2.
const TkvCampoRemessa kTrailer400[] = {
    {1, 1, N, "9"}, {2, 393, T, ""},
    {395, 6, N, [](const C& c) { return std::to_string(c.cobranca.Titulos.Count() + 2); }},
};

// Same contract as the 240 writer: the list is emptied first, a collection without titles throws,
// and the list is complete only when the call returns.
bool GerarRemessaCNAB400(const TkvCobranca& cob, TStringList& remessa) {
    remessa.Clear();
    if (cob.Titulos.Count() == 0) throw Exception("Não há títulos para gerar remessa");
    C ctx{cob, cob.Titulos[0]};
    remessa.Add(MontarRegistro(kHeader400, ctx, 400, "header"));
    for (int i = 0; i < cob.Titulos.Count(); ++i) {
        const TkvTitulo& t = cob.Titulos[i];
        // The first title gets its check here too, after the header was added from its data.
        if (Z(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != "104")
            throw Exception(Format("Titulo não pertence ao banco %s - %s", {"104", kNome}));
        ctx.titulo = &t;
        ctx.indice = i;
        remessa.Add(MontarRegistro(kDetalhe400, ctx, 400, "detalhe"));
    }
    remessa.Add(MontarRegistro(kTrailer400, ctx, 400, "trailer"));
    return true;
}

// ---------------------------------------------------------------- returns

using V = TkvValorLido;
using K = TkvConversao;

// The codes are parameters because the layouts write them differently, "1" and "2" in one, "01"
// and "02" in the other. The whole text is compared, so "1" would not match "01"; what matches
// neither becomes tiOutro.
TTipoInscricao InscricaoLida(const std::string& codigo, const char* fisica, const char* juridica) {
    return codigo == fisica ? tiPessoaFisica : codigo == juridica ? tiPessoaJuridica : tiOutro;
}

// Shared by both readers, so a file of another bank gives the same message in either layout.
[[noreturn]] void NaoEDoBanco() {
    throw Exception(Format("Este não é um retorno de cobrança do banco %s - %s", {"104", kNome}));
}

// Must run before retorno[0] is read, which needs at least one line.
void ChecarVazio(const TStringList& retorno) {
    if (retorno.Count() == 0) throw Exception("O retorno está vazio. Não há dados para processar");
}

// Several codes can lead to one event: 3 and 30 are both a refused registration, 6 and 17 both a
// payment. A code without a row is reported by the caller as toRetornoOutrasOcorrencias.
constexpr TkvOcorrenciaRetorno kOcorrencias240[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto}, {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado}, {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados},
};

// Return rows give the first and last position, both included, unlike the start and width of the
// remittance rows: 19 to 32 is the 14-digit registration number. This table is read once, into the
// same titulo that the detail records fill afterwards.
const TkvCampoRetorno kHeaderRetorno240[] = {
    {18, 18, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.TipoInscricao = InscricaoLida(v.texto, "1", "2"); }},
    {19, 32, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
    {33, 48, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.CodigoCedente = v.texto; }},
    {1, 3, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.Banco.SetCodigo(v.texto); }},
    {53, 57, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
    {58, 58, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.DigitoAgencia = v.texto; }},
    {59, 70, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.NumeroConta = v.texto; }},
    {71, 71, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.DigitoConta = v.texto; }},
    {73, 102, K::Aparado, [](TkvTitulo& t, const V& v) { t.Cedente.Nome = v.texto; }},
};

// Segment T identifies the title: event, numbers, due date, face value and payer. The amounts of
// the payment and its credit date come from segment U.
const TkvCampoRetorno kSegmentoT[] = {
    {16, 17, K::Inteiro, [](TkvTitulo& t, const V& v) {
         t.TipoOcorrencia = OcorrenciaDe(kOcorrencias240, v.inteiro, toRetornoOutrasOcorrencias);
     }},
    {47, 56, K::Texto, [](TkvTitulo& t, const V& v) { t.NossoNumero = v.texto; }},
    {59, 69, K::Texto, [](TkvTitulo& t, const V& v) { t.SeuNumero = v.texto; }},
    {74, 81, K::Data8, [](TkvTitulo& t, const V& v) { t.DataVencimento = v.data; }},
    {82, 96, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDocumento = v.valor; }},
    {133, 133, K::Texto, [](TkvTitulo& t, const V& v) { t.Sacado.TipoInscricao = InscricaoLida(v.texto, "1", "2"); }},
    {134, 148, K::Texto, [](TkvTitulo& t, const V& v) { t.Sacado.NumeroCPFCGC = v.texto; }},
    {149, 188, K::Aparado, [](TkvTitulo& t, const V& v) { t.Sacado.Nome = v.texto; }},
    {199, 213, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDespesaCobranca = v.valor; }},
    {214, 223, K::Texto, [](TkvTitulo& t, const V& v) { t.MotivoRejeicaoComando = v.texto; }},
};

// Its rows write none of the members that segment T fills, so reading U after T completes the
// title without undoing it.
const TkvCampoRetorno kSegmentoU[] = {
    {18, 32, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorMoraJuros = v.valor; }},
    {33, 47, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDesconto = v.valor; }},
    {48, 62, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorAbatimento = v.valor; }},
    {63, 77, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorIOF = v.valor; }},
    {108, 122, K::CentavosAparado, [](TkvTitulo& t, const V& v) { t.ValorOutrasDespesas = v.valor; }},
    {123, 137, K::CentavosAparado, [](TkvTitulo& t, const V& v) { t.ValorOutrosCreditos = v.valor; }},
    {146, 153, K::Data8, [](TkvTitulo& t, const V& v) { t.DataCredito = v.data; }},
};

// Checks the file from the outside in, record length, kind of file, bank, header type and lot,
// before it reads a title. One titulo is filled by the header and then by each T and U pair.
bool LerRetornoCNAB240(TkvCobranca& cob, const TStringList& retorno) {
    cob.Titulos.Clear();
    ChecarVazio(retorno);
    const std::string& header = retorno[0];
    if (Length(header) != 240) {
        // The layout is set before the throw, so a caller that catches the exception finds laOutro
        // and not the layout of an earlier file.
        cob.LayoutArquivo = laOutro;
        throw Exception(Format("Tamanho de registro diferente de 240 bytes. Tamanho = %d bytes", {Length(header)}));
    }
    cob.LayoutArquivo = laCNAB240;
    // Position 143 tells the direction of the file: the remittance header above writes "1" there,
    // and a return has "2".
    if (Copy(header, 143, 1) != "2")
        throw Exception(cob.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    if (Copy(header, 1, 3) != "104") NaoEDoBanco();
    if (Copy(header, 8, 1) != "0")
        throw Exception("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    TkvTitulo titulo;
    LerRegistro(kHeaderRetorno240, header, 1, titulo);
    // The count is tested first so that retorno[1] is not read in a file that has a header alone.
    // "T01" marks a return lot where the remittance writes "R01".
    if (retorno.Count() < 2 || Copy(retorno[1], 9, 3) != "T01") throw Exception("Este não é um lote de retorno de cobrança");
    // File date and number are taken from the lot header, at the positions where the remittance's
    // lot header puts them. The argument 2 is the line counted from 1.
    cob.DataArquivo = LerCampo(retorno[1], 2, 192, 199, K::Data8).data;
    cob.NumeroArquivo = LerCampo(retorno[1], 2, 184, 191, K::Inteiro).inteiro;
    // Details lie between the lot header and the two trailers; a record of another segment is
    // passed over without a title, so the reader always moves on.
    const int ultimo = retorno.Count() - 2;   // index of the lot trailer
    for (int i = 2; i < ultimo;) {
        bool lido = false;
        if (Copy(retorno[i], 14, 1) == "T") {
            LerRegistro(kSegmentoT, retorno[i], i + 1, titulo);
            ++i;
            lido = true;
        }
        // The limit is tested again because reading the T may have moved i onto the lot trailer.
        if (i < ultimo && Copy(retorno[i], 14, 1) == "U") {
            LerRegistro(kSegmentoU, retorno[i], i + 1, titulo);
            ++i;
            lido = true;
        }
        // Without this step a line that is neither T nor U would keep i where it is and the loop
        // would not end.
        if (!lido) {
            ++i;
            continue;
        }
        // Reached once per pass, after the T and the U that follows it, so the pair yields one
        // title and not two.
        cob.Titulos.Add(titulo);
    }
    return true;
}

// The numbers don't mean the same as in the 240 layout: 2 is a write-off here and a confirmed
// registration there. Each reader must keep to its own table.
constexpr TkvOcorrenciaRetorno kOcorrencias400[] = {
    {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado}, {6, toRetornoDadosAlterados},
    {7, toRetornoDadosAlterados}, {8, toRetornoDadosAlterados}, {9, toRetornoDadosAlterados},
    {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados}, {12, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer}, {21, toRetornoLiquidado}, {22, toRetornoLiquidado}, {23, toRetornoBaixado},
    {24, toRetornoBaixado}, {25, toRetornoProtestado}, {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado}, {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado}, {30, toRetornoDadosAlterados}, {31, toRetornoDebitoTarifas},
    {32, toRetornoDebitoTarifas}, {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado},
};

// One record carries the whole title, so there is no pairing of segments as in the other layout.
// Bank and beneficiary name have no row here; the reader takes them from the file header.
const TkvCampoRetorno kDetalheRetorno400[] = {
    {2, 3, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.TipoInscricao = InscricaoLida(v.texto, "01", "02"); }},
    {4, 17, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
    {18, 21, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
    {22, 32, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.NumeroConta = v.texto; }},
    {33, 33, K::Texto, [](TkvTitulo& t, const V& v) { t.Cedente.ContaBancaria.DigitoConta = v.texto; }},
    {38, 62, K::Texto, [](TkvTitulo& t, const V& v) { t.SeuNumero = v.texto; }},
    {63, 72, K::Texto, [](TkvTitulo& t, const V& v) { t.NossoNumero = v.texto; }},
    {80, 82, K::Inteiro, [](TkvTitulo& t, const V& v) {
         // The same three characters serve twice, as a number to look up the event and as text for
         // the reason: "021" gives a payment and keeps "021".
         t.TipoOcorrencia = OcorrenciaDe(kOcorrencias400, v.inteiro, toRetornoOutrasOcorrencias);
         t.MotivoRejeicaoComando = v.texto;
     }},
    {107, 108, K::Texto, [](TkvTitulo& t, const V& v) { t.Carteira = v.texto; }},
    {153, 165, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDocumento = v.valor; }},
    {176, 188, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDespesaCobranca = v.valor; }},
    {215, 227, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorIOF = v.valor; }},
    {228, 240, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorAbatimento = v.valor; }},
    {241, 253, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorDesconto = v.valor; }},
    {267, 279, K::Centavos, [](TkvTitulo& t, const V& v) { t.ValorMoraJuros = v.valor; }},
    {280, 292, K::CentavosAparado, [](TkvTitulo& t, const V& v) { t.ValorOutrosCreditos = v.valor; }},
    {294, 299, K::Data6, [](TkvTitulo& t, const V& v) { t.DataCredito = v.data; }},
    {325, 354, K::Texto, [](TkvTitulo& t, const V& v) { t.Sacado.Nome = v.texto; }},
};

// Follows the order of the 240 reader, length before content and bank before titles, so that the
// positions are read only from a header of the right size.
bool LerRetornoCNAB400(TkvCobranca& cob, const TStringList& retorno) {
    cob.Titulos.Clear();
    ChecarVazio(retorno);
    const std::string& header = retorno[0];
    if (Length(header) != 400) {
        cob.LayoutArquivo = laOutro;
        throw Exception(Format("Tamanho de registro diferente de 400 bytes. Tamanho = %d bytes", {Length(header)}));
    }
    cob.LayoutArquivo = laCNAB400;
    // The 19 characters cover the return code, its word and the service name in one comparison. A
    // remittance fails at once, as it starts with "01REMESSA01".
    if (Copy(header, 1, 19) != "02RETORNO01COBRANCA")
        throw Exception(cob.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
    if (Copy(header, 77, 3) != "104") NaoEDoBanco();
    TkvTitulo titulo;
    // Set once before the loop, since the detail rows leave these two members alone. The code can
    // be a constant because the header has just been checked against it.
    titulo.Cedente.ContaBancaria.Banco.SetCodigo("104");
    titulo.Cedente.Nome = Trim(Copy(header, 47, 30));
    cob.DataArquivo = LerCampo(header, 1, 95, 100, K::Data6).data;
    cob.NumeroArquivo = LerCampo(header, 1, 390, 394, K::Inteiro).inteiro;
    // Starts after the header and stops before the trailer, so a file with just those two lines
    // gives an empty list and still returns true.
    for (int i = 1; i < retorno.Count() - 1; ++i) {
        // Lines of another record type are passed over without adding a title.
        if (Copy(retorno[i], 1, 1) != "1") continue;
        LerRegistro(kDetalheRetorno400, retorno[i], i + 1, titulo);
        cob.Titulos.Add(titulo);
    }
    return true;
}

}  // namespace

// The caller must set LayoutArquivo first. With laOutro the result is false and remessa is left
// untouched, while bad data in a known layout ends in an exception.
bool GerarRemessa(TkvCobranca& cob, TStringList& remessa) {
    switch (cob.LayoutArquivo) {
        case laCNAB240: return GerarRemessaCNAB240(cob, remessa);
        case laCNAB400: return GerarRemessaCNAB400(cob, remessa);
        case laOutro: break;
    }
    return false;
}

// The length of the first line decides the layout, and whatever the caller had in LayoutArquivo is
// replaced. The old titles are dropped before the checks, so a refused file doesn't leave those of
// an earlier one behind.
bool LerRetorno(TkvCobranca& cob, const TStringList& retorno) {
    cob.Titulos.Clear();
    ChecarVazio(retorno);
    const int tamanho = Length(retorno[0]);
    if (tamanho == 240) {
        cob.LayoutArquivo = laCNAB240;
        return LerRetornoCNAB240(cob, retorno);
    }
    if (tamanho == 400) {
        cob.LayoutArquivo = laCNAB400;
        return LerRetornoCNAB400(cob, retorno);
    }
    // Any other length is recorded as laOutro before the exception, as the two readers do for a
    // wrong size.
    cob.LayoutArquivo = laOutro;
    throw Exception(Format("Tamanho de registro inválido: %d", {tamanho}));
}

}  // namespace vorna::kvcob104
