// The homologation check of a boleto's settings on the boleto test database: the snapshot of a
// filled title, its store while the pair is in homologation, and the divergences once it is
// homologated.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "boleto/issuing/U_ValidacaoHomologacaoBoleto.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_fixture.h"
#include "support/scoped_settings.h"

namespace vorna::test {
namespace {

using Divergencia = std::tuple<std::string, std::string, std::string>;
using Divergencias = std::vector<Divergencia>;

// The shared path of these tests is Par to insert the pair, Valida to fill the title's row and run
// the check, then Chave, Linhas, Textos and the history table to read what the check left behind.
// Whether the check stores or compares follows from the pair's homologado column, which Par sets
// and Homologa turns to 1.
class Homologacao : public BoletoFormFixture {
protected:
    void SetUp() override {
        BoletoFormFixture::SetUp();
        // Each box the check raises is answered with OK, so a warning or error does not hold the
        // test up; the texts stay readable through Messages().
        ui.AnswerRemaining(mbOK);
        form->ImpressaoBoletoPelaTelaTituloReceber = true;
    }
    void TearDown() override {
        // HomologacaoBoleto is a global record, and one test fills it by hand, so it is emptied
        // here before the next test looks at it.
        LimpaHomologacaoBoleto();
        BoletoFormFixture::TearDown();
    }

    // The pair of the fixture's default account and species 1 (or the given ones).
    void Par(const std::string& homologado, const std::string& versao = "null", int conta = 341) {
        // The arguments are pasted in as SQL text, so "null" becomes a real null and "0" a number.
        // The id is fixed at 7: a test that needs another pair deletes this row first or inserts
        // its own with another id. The key column is left out and starts null.
        Exec("insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, "
             "id_especie_cobranca, homologado, versao_chave_boleto) values (7, " + std::to_string(conta) + ", 1, " +
             homologado + ", " + versao + ")");
    }
    // There is no where clause, so this turns each pair in the table to homologated.
    void Homologa() { Exec("update vorna_fin.homologacao_boleto set homologado = 1"); }
    // The title's row of the boleto query, filled as the generation fills it before the check.
    void Prepara(int titulo = 5001) {
        Chaves(10, {titulo});
        form->AbreConsultaBoleto("M", 0, EncodeDate(2025, 4, 20));
        ASSERT_FALSE(form->Q_Impressao_Boleto_Laser->IsEmpty());
        form->AbreParametrosEmpresa();
        form->AbreAgenciaBoleto();
        form->NumeroBoletoTitulo = "1234";
        form->PreencheTituloBoleto(0);
    }
    void Valida(int titulo = 5001) {
        // The boleto query is opened again for each check, which is how a setting changed by
        // AlteraBanco between two checks reaches the second one.
        Prepara(titulo);
        ValidaHomologacaoBoleto(*form);
    }
    // Built from the queries and fields the form holds at that moment, so Prepara or Valida must
    // have run before. After a check it gives the same text the check worked on.
    std::string Snapshot() {
        return MontaChaveHomologacao(*form->Q_Impressao_Boleto_Laser, *form->Q_ParametrosFinanceiro,
                                     *form->Q_Parametros, form->V_ObservacaoBoleto, form->V_PostoAgencia,
                                     form->V_DadosAgenciaBoleto);
    }
    std::string Chave() { return Scalar("select chave_boleto from vorna_fin.homologacao_boleto"); }
    // The rows in rowid order, which stands in for the order they were written in. A null old or
    // new value is read as "", so the expected lists can be written with plain strings.
    Divergencias Linhas() {
        Divergencias out;
        auto st = Conn().Prepare("select campo_alterado, valor_antigo, valor_novo, sequencial_titulo_receber "
                                 "from vorna_fin.divergencia_homologacao_boleto order by rowid");
        while (st->Step()) {
            DbValue c, a, n;
            st->ReadColumn(0, c);
            st->ReadColumn(1, a);
            st->ReadColumn(2, n);
            out.emplace_back(c.AsText(), a.IsNull() ? "" : a.AsText(), n.IsNull() ? "" : n.AsText());
        }
        return out;
    }
    // Caption and text are joined by one blank, which is the form kEmHomologacao is written in.
    std::vector<std::string> Textos() {
        std::vector<std::string> out;
        for (const MessageRecord& m : ui.Messages()) out.push_back(m.caption + " " + m.text);
        return out;
    }
    // Homologado is a variant and goes through VarToStr, so null counts as empty while a 0 left
    // behind would give "0" and fail.
    bool RegistroVazio() {
        const THomologacaoBoleto& h = HomologacaoBoleto;
        return h.Id_homologacao_boleto == 0 && VarToStr(h.Homologado).empty() && h.Chave_boleto.empty() &&
               h.Versao_chave_boleto.empty() && h.Sequencial_titulo_receber == 0 && h.Id_especie_cobranca == 0 &&
               h.sequencial_conta_corrente == 0;
    }

    // The cipher key that storing and comparing snapshots need. As a member it is in place before
    // SetUp and lasts for the whole test.
    ScopedSettings settings{"[homologacao]\nchave=Mk3!Tq8@Wz5#Bn2%Hr7&Dv4*Lp9+Fx6=Cj1?Gs0-Ny~Ue^Q\n", "homologacao"};
    UiDriver ui;
};

const std::string kEmHomologacao = ".:: Advertência ::. ATENÇÃO! Conta Corrente em Homologação!";

TEST_F(Homologacao, SnapshotOfAFilledTitleHoldsTheFiftyEightSettingsInOrder) {
    AlteraBanco({{"local_pagamento", "'PAGÁVEL EM QUALQUER BANCO'"}});
    Prepara();
    // Empty settings must survive the split as empty entries, or the count and each later index
    // would shift; indices 48 to 51 below are such entries.
    const std::vector<std::string> v = SeparaTexto(Snapshot(), "|");
    ASSERT_EQ(v.size(), 58u);
    TQuery& q = *form->Q_Impressao_Boleto_Laser;
    EXPECT_EQ(v[7], "PAGÁVEL EM QUALQUER BANCO");   // position 8
    EXPECT_EQ(v[8], "109");
    EXPECT_EQ(v[20], q.FieldByName("CODIGO_CEDENTE")->AsString());
    EXPECT_EQ(v[24], "341");
    EXPECT_EQ(v[25], "4567");
    EXPECT_EQ(v[41], "0");                             // the company's IMPRIME_COMPROVANTE_ENTREGA
    EXPECT_EQ(v[42], "Após o vencimento cobrar multa de <multa>%. Sujeito a protesto após <dias protesto> dias do "
                     "vencimento.");                   // the observation before its placeholders are replaced
    // The end of the range is exclusive: indices 46 to 51, that is positions 47 to 52, six values.
    EXPECT_EQ((std::vector<std::string>(v.begin() + 46, v.begin() + 52)),
              (std::vector<std::string>{"1500", "0", "", "", "", ""}));
    EXPECT_EQ(v[52], "1");                             // the sales parameters' DESCONTO_ABATIMENTO_BOLETO
    EXPECT_EQ(v[53], "1");
    EXPECT_EQ(v[54], "99999");
    // Every query position is the text of its column.
    for (int i = 0; i < kQuantidadeCamposHomologacao; ++i) {
        if (kCamposHomologacao[i].Fonte == TFonteHomologacao::Boleto) {
            EXPECT_EQ(v[i], q.FieldByName(kCamposHomologacao[i].Coluna)->AsString()) << i + 1;
        }
    }
}

TEST_F(Homologacao, InHomologationEachCheckStoresTheSnapshotWithHistoryAndWarns) {
    // Both homologado and the version start null; the check below turns them into 0 and 1.
    Par("null");
    // The clock is fixed so that the dates of the pair and of the history row can be compared to
    // the second.
    SetServerClock(EncodeDateTime(2025, 3, 10, 14, 30, 15));
    Valida();
    const std::string snapshot = Snapshot();
    const std::string primeira = Chave();
    // The stored key is compared after deciphering, because enciphering the same snapshot again
    // can give another text.
    EXPECT_EQ(Criptografa("D", primeira, ""), snapshot);
    EXPECT_EQ(Scalar("select homologado || '/' || versao_chave_boleto || '/' || usuario_chave_boleto || '/' || "
                     "to_char(data_chave_boleto, 'dd/mm/yyyy hh24:mi:ss') from vorna_fin.homologacao_boleto"),
              "0/1/" + RetornaUsuarioBanco() + "/10/03/2025 14:30:15");
    // With a count of 1 each max() is simply that row's own value, so one query checks the whole
    // history row.
    EXPECT_EQ(Scalar("select count(*) || '/' || max(tipo) || '/' || max(sequencial_titulo_receber) || '/' || "
                     "max(sequencial_conta_corrente) || '/' || max(id_especie_cobranca) || '/' || max(usuario) || '/' || "
                     "to_char(max(data), 'dd/mm/yyyy hh24:mi:ss') from vorna_fin.historico_homologacao"),
              "1/B/5001/341/1/" + RetornaUsuarioBanco() + "/10/03/2025 14:30:15");
    EXPECT_EQ(Textos(), std::vector<std::string>{kEmHomologacao});
    EXPECT_EQ(ui.Messages()[0].icon, mtWarning);
    EXPECT_TRUE(RegistroVazio());
    EXPECT_TRUE(Linhas().empty());

    // Each further check stores a new encipherment of the same snapshot and adds a history row.
    std::set<std::string> chaves{primeira};
    // Titles 5002, 5003 and 5004 give the same snapshot as 5001: it describes the settings of the
    // pair, not the title.
    for (int i = 0; i < 3; ++i) {
        Valida(5002 + i);
        EXPECT_EQ(Criptografa("D", Chave(), ""), snapshot);
        chaves.insert(Chave());
    }
    // With the first key the set can hold up to four. Two different ones are enough, so a chance
    // repeat does not fail the test.
    EXPECT_GT(chaves.size(), 1u);
    // One history row from the first check and three from the loop; 5004 is the last title
    // checked.
    EXPECT_EQ(Scalar("select count(*) || '/' || max(sequencial_titulo_receber) from vorna_fin.historico_homologacao"),
              "4/5004");
    EXPECT_EQ(Scalar("select homologado from vorna_fin.homologacao_boleto"), "0");
    EXPECT_EQ(ui.Messages().size(), 4u);
}

TEST_F(Homologacao, HomologatedPairComparesItsSettingsWithTheStoredOnes) {
    AlteraBanco({{"local_pagamento", "'PAGÁVEL EM QUALQUER BANCO'"}});
    Par("0");
    Valida();
    // From here on the same call compares with the stored key instead of replacing it.
    Homologa();
    const std::string guardada = Chave();

    // Unchanged settings: nothing differs and nothing is written.
    Valida();
    EXPECT_TRUE(Linhas().empty());
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(Chave(), guardada);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.historico_homologacao"), "1");
    EXPECT_EQ(ui.Messages().size(), 1u);   // only the warning of the store

    // Line breaks added to the observation are no change.
    AlteraBanco({{"observacao_boleto", "'Após o vencimento cobrar multa de <multa>%. \r\nSujeito a protesto após "
                                       "<dias protesto> dias do \nvencimento.\n'"}});
    Valida();
    EXPECT_TRUE(Linhas().empty());

    // One changed setting gives one row with its label, the stored and the current text.
    AlteraBanco({{"local_pagamento", "'PAGUE SOMENTE NO ITAÚ'"}});
    Valida();
    EXPECT_EQ(Linhas(), (Divergencias{{"Local Pagamento", "PAGÁVEL EM QUALQUER BANCO", "PAGUE SOMENTE NO ITAÚ"}}));
    EXPECT_EQ(Scalar("select sequencial_titulo_receber || '/' || sequencial_conta_corrente || '/' || id_especie_cobranca "
                     "from vorna_fin.divergencia_homologacao_boleto"),
              "5001/341/1");
    EXPECT_TRUE(ExisteDivergenciaHomologacao());
    // A divergence is reported but does not replace the stored key, so later checks still measure
    // against the homologated settings.
    EXPECT_EQ(Chave(), guardada);
    EXPECT_TRUE(RegistroVazio());

    // The next check empties the table first, whatever title its rows were for.
    AlteraBanco({{"local_pagamento", "'PAGÁVEL EM QUALQUER BANCO'"}});
    Valida(5003);
    EXPECT_TRUE(Linhas().empty());
}

// The row gives the last index of each list, not its length: 58 current values read as 57, a
// stored snapshot of 57 values as 56, and no key at all as -1.
TEST_F(Homologacao, AStoredSnapshotOfAnotherLengthGivesOneQuantityRowAndTheErrorBox) {
    struct Caso { const char* chave; const char* antigo; };
    // "null" is SQL text that is written into the key; nullptr selects the branch that builds the
    // shortened snapshot.
    const Caso casos[] = {{"null", "-1"}, {nullptr, "56"}};   // no key; a snapshot of 57 values
    for (const Caso& c : casos) {
        Exec("delete vorna_fin.homologacao_boleto");
        // The version stays null and the comparison still runs, unlike with version 2 further
        // down.
        Par("1");
        if (c.chave) {
            Exec(std::string("update vorna_fin.homologacao_boleto set chave_boleto = ") + c.chave);
        } else {
            Prepara();
            // Cuts the first value together with its separator, which leaves 57 of the 58.
            const std::string curta = Snapshot().substr(Snapshot().find('|') + 1);
            Exec("update vorna_fin.homologacao_boleto set chave_boleto = '" + Criptografa("E", curta, "") + "'");
        }
        // The driver keeps the messages of both cases, so each one is measured by growth: exactly
        // one more box.
        const size_t antes = ui.Messages().size();
        Valida();
        EXPECT_EQ(Linhas(), (Divergencias{{"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE", c.antigo, "57"}}));
        ASSERT_EQ(ui.Messages().size(), antes + 1);
        EXPECT_EQ(ui.Messages().back().caption, ".:: Erro ::.");
        EXPECT_EQ(ui.Messages().back().icon, mtError);
        EXPECT_EQ(ui.Messages().back().text,
                  "Houve Alteração na quantidade de registro que compõem a chave de homologação!");
    }
}

TEST_F(Homologacao, EqualSnapshotsShorterThanTheTableAreComparedWhereBothHaveValues) {
    // No check runs in this test, so the title, account and species it would have put in the
    // record are set by hand.
    HomologacaoBoleto.sequencial_conta_corrente = 341;
    HomologacaoBoleto.Id_especie_cobranca = 1;
    HomologacaoBoleto.Sequencial_titulo_receber = 5002;
    // Both lists have three values, so no quantity row or box appears although the table has more
    // fields. Positions 1 and 2 differ, the first just by case, and the equal "C" gives no row.
    ComparaCamposHomologacao({"a", "B", "C"}, {"A", "X", "C"});   // exact, case-sensitive
    EXPECT_EQ(Linhas(), (Divergencias{{"Número Documento", "a", "A"}, {"Impressão Vencimento", "B", "X"}}));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Homologacao, AStoredKeyThatIsNotHexadecimalFailsAndLeavesTheRecordEmpty) {
    Par("1");
    Exec("update vorna_fin.homologacao_boleto set chave_boleto = 'XYZ'");
    // The conversion error passes through the check to the caller, yet the record must be empty
    // afterwards, so the cleaning has to happen on the failing path too.
    EXPECT_THROW(Valida(), EConvertError);
    EXPECT_TRUE(RegistroVazio());
    EXPECT_TRUE(Linhas().empty());
}

TEST_F(Homologacao, AMissingCipherKeyFailsTheCheckAndLeavesTheRecordEmpty) {
    Par("null");
    // Lies over the fixture's settings until the end of the test: the section exists but holds no
    // key.
    ScopedSettings semChave("[homologacao]\n", "homologacao_sem_chave");
    try {
        Valida();
        // Reached when the check returns normally, which would otherwise let the test pass without
        // looking at the message.
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), kErroChaveHomologacao);
    }
    EXPECT_TRUE(RegistroVazio());
    // The failure comes before the history row is written, so a failed store leaves no trace
    // there.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.historico_homologacao"), "0");
}

TEST_F(Homologacao, AnotherSnapshotVersionStoresAnEmptyKeyAndComparesNothing) {
    Par("null", "2");
    // A key that cannot be deciphered: had the check tried to read it, it would have thrown as in
    // the test above.
    Exec("update vorna_fin.homologacao_boleto set chave_boleto = 'XYZ'");
    Valida();
    EXPECT_EQ(Scalar("select nvl(chave_boleto, '<vazia>') || '/' || homologado || '/' || versao_chave_boleto "
                     "from vorna_fin.homologacao_boleto"),
              "<vazia>/0/2");
    // The store still counts as one: a history row and the warning are written even though the key
    // is empty.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.historico_homologacao"), "1");
    EXPECT_EQ(Textos(), std::vector<std::string>{kEmHomologacao});
    Homologa();
    // A changed setting that would give a row under version 1. Here neither a row nor a second
    // message follows.
    AlteraBanco({{"local_pagamento", "'OUTRO LOCAL'"}});
    Valida();
    EXPECT_TRUE(Linhas().empty());
    EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(Homologacao, APairWithoutARowIsNotCheckedButTheOldRowsGo) {
    // The pair belongs to account 999 while the title is on 341, so the check finds no row for it.
    Par("null", "null", 999);
    // Written directly, as a leftover of an earlier check. It must go even though nothing is
    // compared.
    InsereDivergenciaHomologacao("Carteira", "109", "112");
    Valida();
    EXPECT_TRUE(Linhas().empty());
    EXPECT_EQ(Scalar("select nvl(chave_boleto, '<vazia>') from vorna_fin.homologacao_boleto"), "<vazia>");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.historico_homologacao"), "0");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Homologacao, TheCorrespondentAccountChoosesThePair) {
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, "
         "numero_conta, digito, nome) values (342, 341, 1, '9999', '1', 'Conta correspondente')");
    AlteraTitulo(5001, {{"seq_conta_correspondente", "342"}, {"banco_correspondente", "341"}});
    Par("null");              // the default account's pair stays as it was
    // Pair 8 for the correspondent account, with homologado left null, so the check stores a
    // snapshot instead of comparing.
    Exec("insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, "
         "id_especie_cobranca) values (8, 342, 1)");
    Valida();
    // Of the two pairs just one received a key, and it is the one of account 342.
    EXPECT_EQ(Scalar("select count(chave_boleto) || '/' || max(sequencial_conta_corrente) "
                     "from vorna_fin.homologacao_boleto where chave_boleto is not null"),
              "1/342");
    EXPECT_EQ(Scalar("select sequencial_conta_corrente from vorna_fin.historico_homologacao"), "342");
}

}  // namespace
}  // namespace vorna::test
