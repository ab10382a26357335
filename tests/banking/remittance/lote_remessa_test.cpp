// The CNAB 240 lot walk: one lot per service type and modality, items reloaded per lot, records
// numbered within the lot, lot and file counts with their own header and trailer.
#include <gtest/gtest.h>

#include "RemessaFixture.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
using namespace vorna::test;

namespace {

// Each entry gives start position, length and source, and the entries run on without gaps to
// position 240: the last one here starts at 9 and is 232 long. Changing a length means moving
// every later start and resizing the closing filler.
constexpr RecordField kArquivo[] = {{1, 3, Lit("341")}, {4, 4, Lit("0000")}, {8, 1, Lit("0")}, {9, 232, Spaces}};
constexpr RecordField kLote[] = {{1, 3, Lit("341")}, {4, 4, Job("LOTE"), N}, {8, 1, Lit("1")},
                                 {9, 5, Lot("MODALIDADE_PAGAMENTO"), A}, {14, 227, Spaces}};
// SEQUENCIA_LOTE restarts at 1 in each lot, while LOTE ties the segment to the header and trailer
// around it.
constexpr RecordField kSegmento[] = {{1, 3, Lit("341")}, {4, 4, Job("LOTE"), N}, {8, 1, Lit("3")},
                                     {9, 5, Job("SEQUENCIA_LOTE"), N}, {14, 1, Lit("A")},
                                     {15, 20, Item("RAZAO_SOCIAL_FORNECEDOR"), T2}, {35, 206, Spaces}};
// REGISTROS_LOTE takes in the lot's own header and trailer, so a lot with two segments reports
// 000004.
constexpr RecordField kRodapeLote[] = {{1, 3, Lit("341")}, {4, 4, Job("LOTE"), N}, {8, 1, Lit("5")},
                                       {9, 6, Job("REGISTROS_LOTE"), N}, {15, 226, Spaces}};
// The file total includes this trailer record too, so it must already be counted when the field is
// filled.
constexpr RecordField kRodape[] = {{1, 3, Lit("341")}, {4, 4, Lit("9999")}, {8, 1, Lit("9")},
                                   {9, 6, Job("QTDE_LOTES"), N}, {15, 6, Job("REGISTROS_ARQUIVO"), N}, {21, 220, Spaces}};
const LayoutRegistration kArquivoL("Lot walk test file header", 240, kArquivo);
const LayoutRegistration kLoteL("Lot walk test lot header", 240, kLote);
const LayoutRegistration kSegmentoL("Lot walk test segment", 240, kSegmento);
const LayoutRegistration kRodapeLoteL("Lot walk test lot trailer", 240, kRodapeLote);
const LayoutRegistration kRodapeL("Lot walk test file trailer", 240, kRodape);

// Builds the item filter from the row Q_Lote stands on, so the result is good only for the lot
// being walked. The values go in as quoted literals, which leaves no parameters to bind.
std::vector<std::string> Condicao(const JobRemessa& job) {
    TDataSet& l = *job.Pagamento.Q_Lote;
    return {"WHERE V.FINALIDADE_DOC = '" + l.FieldByName("FINALIDADE_DOC")->AsString() + "'",
            "  AND V.MODALIDADE_PAGAMENTO = '" + l.FieldByName("MODALIDADE_PAGAMENTO")->AsString() + "'"};
}
void Cabecalho(JobRemessa& job) { job.EscreveControle(kLoteL.Layout()); }
// Adds the item to the generated total by hand but sets no sequence number: the lot walk supplies
// LOTE and SEQUENCIA_LOTE.
void Detalhe(JobRemessa& job) {
    job.Senha.ValorTotalGerado += job.Valor("VALOR_BRUTO");
    job.EscreveDetalhe(kSegmentoL.Layout());
}
void RodapeLote(JobRemessa& job) { job.EscreveControle(kRodapeLoteL.Layout()); }
const LotesRemessa kLotes{Condicao, Cabecalho, Detalhe, RodapeLote};

// The trailer has to come after the walk, because the lot and record counts it prints are complete
// only then.
void Escreve(JobRemessa& job) {
    job.EscreveControle(kArquivoL.Layout());
    job.PercorreLotes(kLotes);
    job.EscreveControle(kRodapeL.Layout());
}

// The last flag makes a missing FINALIDADE_DOC an item fault, which stops the job before any
// writing.
const BancoRemessa kBanco{"/*PRG #9998*/", nullptr, Escreve, nullptr, /*exigeFinalidade*/ true};

}  // namespace

class LoteRemessaTest : public RemessaTest {
protected:
    UiDriver ui;
    // The base set-up comes first because the statements below need its database. Moving title 2
    // to modality 30 leaves titles 1 and 3 together in the first lot, so the lots cut across the
    // order in which the titles were added.
    void SetUp() override {
        RemessaTest::SetUp();
        Exec("update vorna_fin.conta_corrente set codigo_banco = 341");
        Titulo(1, 500, 10, "12/03/2025");
        Titulo(2, 501, 20, "12/03/2025");
        Titulo(3, 501, 30, "12/03/2025");
        Exec("update vorna_fin.titulo_pagar_modalidade set modalidade_pagamento = '30' where id_titulo_pagar_modalidade = 2");
    }
    // Keeps the first 20 characters of each record, enough for the numbering, both trailer counts
    // and six letters of the supplier's name. Record length is not visible in the result.
    std::vector<std::string> Linhas(const std::string& caminho) {
        std::vector<std::string> out;
        TextFile f;
        f.Assign(caminho);
        f.Reset();
        std::string l;
        while (f.ReadLine(l)) out.push_back(l.substr(0, 20));
        return out;
    }
};

TEST_F(LoteRemessaTest, EachLotIsNumberedAndCountedAndTheFilePassesItsCheck) {
    ui.AnswerMessage(mbOK);
    Seleciona();
    JobRemessa(*pagamento, *senha, kBanco).Executa();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, "Arquivo " + pasta + "PG100300.REM gerado !");
    // Lot 1 has a header, two segments and a trailer, hence 000004; lot 2 has one segment, hence
    // 000003. With the file header and trailer that makes 4 + 3 + 2 = 9 records in 2 lots, as the
    // last line says.
    EXPECT_EQ(Linhas(pasta + "PG100300.REM"), (std::vector<std::string>{
                                                  "34100000            ",
                                                  "3410001101          ",
                                                  "3410001300001AJOSE D",
                                                  "3410001300002AACOS P",
                                                  "34100015000004      ",
                                                  "3410002130          ",
                                                  "3410002300001AACOS P",
                                                  "34100025000003      ",
                                                  "34199999000002000009",
                                              }));
    EXPECT_EQ(senha->QtdeRegistrosGerada, 9);
    // Six matches the records that are not segments: two for the file and two for each of the two
    // lots. The three segments bring it to nine.
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 6);
    EXPECT_EQ(QtdeDetalhesRemessa, 3);
}

TEST_F(LoteRemessaTest, AnItemWithoutServiceTypeIsLoggedAndStopsTheJob) {
    // Only title 3 loses its service type, and one faulty item is enough to abort the whole batch.
    Exec("update vorna_fin.titulo_pagar_modalidade set finalidade_doc = null where id_titulo_pagar_modalidade = 3");
    ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
    Seleciona();
    EXPECT_THROW(JobRemessa(*pagamento, *senha, kBanco).Executa(), EAbort);
    EXPECT_EQ(Valor("select codigo_fornecedor || ' ' || observacao from vorna_fin.log_remessa_pagfor"),
              "501 \"Tipo de Serviço\" inválido ou não preenchido!");
}

// Same lots as with literal conditions, but the filter text stays constant and a fifth callback
// fills its parameters from the current Q_Lote row.
TEST_F(LoteRemessaTest, TheConditionsParametersAreBoundForEachLot) {
    static const LotesRemessa lotes{
        [](const JobRemessa&) {
            return std::vector<std::string>{"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC",
                                            "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "};
        },
        Cabecalho, Detalhe, RodapeLote,
        [](JobRemessa& job, TQuery& itens) {
            for (const char* p : {"FINALIDADE_DOC", "MODALIDADE_PAGAMENTO"})
                itens.ParamByName(p).SetAsString(job.Pagamento.Q_Lote->FieldByName(p)->AsString());
        }};
    // Both objects are static so that the writing lambda can use the lots without capturing them.
    static const BancoRemessa banco{
        "/*PRG #9998*/", nullptr,
        [](JobRemessa& job) {
            job.EscreveControle(kArquivoL.Layout());
            job.PercorreLotes(lotes);
            job.EscreveControle(kRodapeL.Layout());
        }};
    ui.AnswerMessage(mbOK);
    Seleciona();
    JobRemessa(*pagamento, *senha, banco).Executa();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    const std::vector<std::string> linhas = Linhas(pasta + "PG100300.REM");
    ASSERT_EQ(linhas.size(), 9u);
    EXPECT_EQ(linhas[3], "3410001300002AACOS P");
    // Index 6 is the first segment of lot 2. Had the values of lot 1 stayed bound, the supplier of
    // title 1 would appear here instead.
    EXPECT_EQ(linhas[6], "3410002300001AACOS P");
}
