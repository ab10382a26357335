// The Bradesco CNAB 240 payment remittance (bank 237, PIX transfers included): the common tables
// with Bradesco's rows in place, its PIX forms of segments A, B, J and J-52, the state tax
// segments N, and its own routing and item checks.
#include "banking/remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"

#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_LeiauteCNAB240.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

using namespace cnab240;

// ---------------------------------------------------------------- field rules

std::string Modalidade(const RecordScope& s) { return Trim(s.Text(Origin::Item, "MODALIDADE_PAGAMENTO")); }

// The clearing code: PIX "009", a DOC "700" and a TED "018" to another bank, else "000".
RecordValue Compensacao(const RecordScope& s) {
    // The order of the tests decides. PIX comes first, so modality 45 gives "009" even when the
    // supplier's bank is 237; the bank comes next, so a TED (41) to 237 gives "000" while the same
    // TED to bank 001 gives "018". The bank is compared as trimmed text, not as a number.
    const std::string m = Modalidade(s);
    if (ModalidadeEm(m, "45 47")) return RecordValue::Text("009");
    if (Trim(s.Text(Origin::Item, "CODIGO_BANCO_FORNECEDOR")) == "237") return RecordValue::Text("000");
    if (m == "03") return RecordValue::Text("700");
    if (ModalidadeEm(m, "41 43 44")) return RecordValue::Text("018");
    return RecordValue::Text("000");
}
// Filled for modality 03 alone, zero-filled to two digits: a FINALIDADE_DOC of "1" becomes "01".
// Other modalities give empty text.
RecordValue FinalidadeDoc(const RecordScope& s) {
    return RecordValue::Text(Modalidade(s) == "03" ? CompletaZerosEsquerda(s.Text(Origin::Item, "FINALIDADE_DOC"), 2) : "");
}
// Reads the same item field as FinalidadeDoc but fills it to five digits, "1" becoming "00001".
// The two modality lists share no code, so a record never carries both purposes.
RecordValue FinalidadeTed(const RecordScope& s) {
    return RecordValue::Text(ModalidadeEm(Modalidade(s), "41 43 44")
                                 ? CompletaZerosEsquerda(s.Text(Origin::Item, "FINALIDADE_DOC"), 5)
                                 : "");
}
// The type matters only for DOC and TED credits. "02" and "12" give "PP"; every other value, an
// empty one included, gives "CC".
RecordValue TipoConta(const RecordScope& s) {
    if (!ModalidadeEm(Modalidade(s), "03 41 43 44")) return RecordValue::Text("");
    const std::string t = Trim(s.Text(Origin::Item, "TIPO_CONTA_TITULO_PAGAR"));
    return RecordValue::Text(t == "02" || t == "12" ? "PP" : "CC");
}

// ---------------------------------------------------------------- Bradesco's rows

constexpr RecordField kBanco[] = {{1, 3, Lit("237")}};
// A row is start position, length, source and then its formatting; positions count from 1, so
// {103, 30} covers 103 to 132.
constexpr RecordField kHeaderArquivo[] = {
    {1, 3, Lit("237")}, {103, 30, Lit("BANCO BRADESCO"), A}, {164, 3, Lit("089")}, {167, 5, Lit("01600")}};
constexpr RecordField kHeaderLote[] = {
    {1, 3, Lit("237")}, {33, 20, Account("CODIGO_CONVENIO_PAGAMENTO"), First(9), A}, {223, 2, Lit("01")}};
// The last three rows sit side by side: 218-219, 220-224 and 225-226. Changing one length means
// moving its neighbours.
constexpr RecordField kSegmentoA[] = {{1, 3, Lit("237")},
                                      {18, 3, Rule(Compensacao)},
                                      {218, 2, Rule(FinalidadeDoc), A},
                                      {220, 5, Rule(FinalidadeTed), A},
                                      {225, 2, Rule(TipoConta), A}};
// Laid over tA, so Compensacao still supplies "009". The PIX text fills 178 to 217 and stops right
// before the DOC purpose at 218; that rule, the TED one and TipoConta all give empty text for 45
// and 47.
constexpr RecordField kSegmentoAPix[] = {{21, 23, Spaces}, {178, 40, Item("INFORMACAO_PIX"), A}};
constexpr RecordField kSegmentoB[] = {{1, 3, Lit("237")}, {227, 14, Spaces}};
// The text at 63-127 and the key at 128-226 meet without a gap, and the key ends right before the
// blanks that kSegmentoB puts at 227-240.
constexpr RecordField kSegmentoBPix[] = {
    {15, 3, Item("TIPO_CHAVE"), A}, {63, 65, Item("INFORMACAO_PIX"), A}, {128, 99, Item("CHAVE_PIX"), A}};
// Takes 33 to 62, just short of the PIX text at 63; key type, text and key stay as tBPix has them.
constexpr RecordField kSegmentoBQrCode[] = {{33, 30, Item("PIX_QRCODE"), A}};
constexpr RecordField kSegmentoJPix[] = {{18, 44, Lit("00000000000000000000000000000000000000000000")}};
constexpr RecordField kSegmentoJ52Pix[] = {{16, 2, Lit("01")}, {132, 109, Spaces}};
// These two rows, 132-210 and 211-240, cover exactly the 109 positions that kSegmentoJ52Pix leaves
// blank.
constexpr RecordField kSegmentoJ52QrCode[] = {{132, 79, Item("PIX_QRCODE"), A}, {211, 30, Item("CHAVE_PIX"), A}};

// For tables where Bradesco changes nothing but the bank number; the row arrays above that replace
// more carry their own "237" row or build on a table that has it.
std::vector<RecordField> Bradesco(std::span<const RecordField> comum) { return Substitui(comum, kBanco); }

// Objects at namespace scope are initialised in the order they are defined, so a derived table
// must stay below its base: tA before tAPix, and tB before tBPix before tBQrCode.
const std::vector<RecordField> tHeaderArquivo = Substitui(TabelaHeaderArquivo(), kHeaderArquivo);
const std::vector<RecordField> tHeaderLote = Substitui(TabelaHeaderLote(), kHeaderLote);
const std::vector<RecordField> tA = Substitui(TabelaSegmentoA(), kSegmentoA);
const std::vector<RecordField> tAPix = Substitui(tA, kSegmentoAPix);
const std::vector<RecordField> tB = Substitui(TabelaSegmentoB(), kSegmentoB);
const std::vector<RecordField> tBPix = Substitui(tB, kSegmentoBPix);
const std::vector<RecordField> tBQrCode = Substitui(tBPix, kSegmentoBQrCode);
const std::vector<RecordField> tJ = Bradesco(TabelaSegmentoJ());
const std::vector<RecordField> tJPix = Substitui(tJ, kSegmentoJPix);
const std::vector<RecordField> tJ52 = Bradesco(TabelaSegmentoJ52());
const std::vector<RecordField> tJ52Pix = Substitui(tJ52, kSegmentoJ52Pix);
const std::vector<RecordField> tJ52QrCode = Substitui(tJ52Pix, kSegmentoJ52QrCode);
const std::vector<RecordField> tN16 = Bradesco(TabelaSegmentoN16());
const std::vector<RecordField> tN17 = Bradesco(TabelaSegmentoN17());
const std::vector<RecordField> tN18 = Bradesco(TabelaSegmentoN18());
// Only this opening part takes the bank number; tN21 and tNGare get "237" through it and differ
// from each other just in their third part.
const std::vector<RecordField> tInicioN = Bradesco(TabelaInicioN());
const std::vector<RecordField> tN21 = Junta({tInicioN, TabelaContribuinteN(), TabelaDarjN(), TabelaFimN()});
const std::vector<RecordField> tNGare = Junta({tInicioN, TabelaContribuinteN(), TabelaGareN(), TabelaFimN()});
const std::vector<RecordField> tO = Bradesco(TabelaSegmentoO());
const std::vector<RecordField> tW = Substitui(Bradesco(TabelaSegmentoW()), TabelaFgtsW());
const std::vector<RecordField> tTrailerLote = Bradesco(TabelaTrailerLote());
const std::vector<RecordField> tTrailerArquivo = Bradesco(TabelaTrailerArquivo());

// The registrations come after the tables, so each one receives a table that is already filled.
const LayoutRegistration HeaderArquivo237("Bradesco CNAB 240 file header", 240, tHeaderArquivo);
const LayoutRegistration HeaderLote237("Bradesco CNAB 240 lot header", 240, tHeaderLote);
const LayoutRegistration A237("Bradesco CNAB 240 segment A", 240, tA);
const LayoutRegistration APix("Bradesco CNAB 240 segment A, PIX", 240, tAPix);
const LayoutRegistration B237("Bradesco CNAB 240 segment B", 240, tB);
const LayoutRegistration BPix("Bradesco CNAB 240 segment B, PIX", 240, tBPix);
const LayoutRegistration BQrCode("Bradesco CNAB 240 segment B, PIX QR code", 240, tBQrCode);
const LayoutRegistration J237("Bradesco CNAB 240 segment J", 240, tJ);
const LayoutRegistration JPix("Bradesco CNAB 240 segment J, PIX", 240, tJPix);
const LayoutRegistration J52_237("Bradesco CNAB 240 segment J-52", 240, tJ52);
const LayoutRegistration J52Pix("Bradesco CNAB 240 segment J-52, PIX", 240, tJ52Pix);
const LayoutRegistration J52QrCode("Bradesco CNAB 240 segment J-52, PIX QR code", 240, tJ52QrCode);
const LayoutRegistration N16_237("Bradesco CNAB 240 segment N, DARF", 240, tN16);
const LayoutRegistration N17_237("Bradesco CNAB 240 segment N, GPS", 240, tN17);
const LayoutRegistration N18_237("Bradesco CNAB 240 segment N, DARF Simples", 240, tN18);
const LayoutRegistration N21("Bradesco CNAB 240 segment N, DARJ", 240, tN21);
const LayoutRegistration NGare("Bradesco CNAB 240 segment N, GARE", 240, tNGare);
const LayoutRegistration O237("Bradesco CNAB 240 segment O", 240, tO);
const LayoutRegistration W237("Bradesco CNAB 240 segment W", 240, tW);
const LayoutRegistration TrailerLote237("Bradesco CNAB 240 lot trailer", 240, tTrailerLote);
const LayoutRegistration TrailerArquivo237("Bradesco CNAB 240 file trailer", 240, tTrailerArquivo);

// PIX modalities list both an A/B pair and a J/J-52 pair. 45 and 47 share segments A and J and
// differ in B and J-52, where 47 takes the QR code forms. Segment W stands outside the record list
// of modality 11, as a separate entry.
const RotaCNAB240 kRotas[] = {
    {"01", "045", "", {&A237, &B237}},
    {"02", "045", "", {&A237, &B237}},
    {"03", "045", "", {&A237, &B237}},
    {"41", "045", "", {&A237, &B237}},
    {"43", "045", "", {&A237, &B237}},
    {"44", "045", "", {&A237, &B237}},
    {"45", "045", "", {&APix, &BPix, &JPix, &J52Pix}},
    {"47", "045", "", {&APix, &BQrCode, &JPix, &J52QrCode}},
    {"30", "040", "", {&J237, &J52_237}},
    {"31", "040", "", {&J237, &J52_237}},
    {"11", "012", "", {&O237}, &W237},
    {"16", "012", "", {&N16_237}},
    {"17", "012", "", {&N17_237}},
    {"18", "012", "", {&N18_237}},
    {"21", "012", "", {&N21}},
    {"22", "012", "", {&NGare}},
    {"23", "012", "", {&NGare}},
    {"24", "012", "", {&NGare}},
};

// Used below as a template argument, so it has to remain an object with static storage.
const LeiauteCNAB240 kLeiaute{kRotas, &HeaderArquivo237, &HeaderLote237, &TrailerLote237, &TrailerArquivo237,
                              RegraEncargos::Somas};

// Each row holds the modalities it covers, a test that is true when the item is wrong, and the
// message for that case. A modality may appear in several rows: 31 is in six, from the supplier's
// bank to the due-date factor, while 30, 45 and 47 are in none.
const RegraItem kRegras[] = {
    {"03 41 43 44 31", SemBancoFornecedor, kMensagemBancoFornecedor},
    {"31", ContaBradescoIncompleta, kMensagemConta},
    {"02", SemAgenciaOuDigito, kMensagemAgencia},
    {"01 05", SemContaCompleta, kMensagemConta},
    {"03 41 43 44", SemAgenciaContaDigito, "Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"},
    {"31", CarteiraBradescoVazia, kMensagemCarteira},
    {"31", NossoNumeroBradescoVazio,
     "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"},
    {"01", NumeroTituloInvalido, kMensagemNumeroTitulo},
    {"31", CodigoBarrasIncompleto, kMensagemLeitura},
    {"31", SemFatorVencimento, kMensagemFator},
    {"18", SemReceitaBruta, kMensagemReceita},
};
void Regras(JobRemessa& job) { AplicaRegras(job, kRegras); }

using Bradesco237 = cnab240::Banco<kLeiaute>;
// Joins the item rules above to the writer and the modality test that Bradesco237 derives from
// kLeiaute. The values are positional, so the two flags must keep their order.
const BancoRemessa kBanco237{"/*PRG #7863*/", Regras, Bradesco237::Escreve, Bradesco237::Conhecida,
                             /*exigeFinalidade*/ true, /*pastaAparada*/ true};

}  // namespace

// Expects pagamento, the form it points to and senha all to be set, since each is dereferenced at
// once.
void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco** pagamento,
                                            TF_Enviar_Pagamento_Banco_Senha* senha) {
    // The job is a temporary that ends with this statement, so a later call starts with a new one.
    JobRemessa(**pagamento, *senha, kBanco237).Executa();
}

}  // namespace vorna
