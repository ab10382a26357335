// The modality editor's per-bank rules: the Forma de Lançamento choices and what they write and
// clear, the screen each bank shows for a code, the Banrisul, Safra, Sofisa and Sicoob screens and
// the field resets of their new rows, the PagFor and HSBC fields checked on leaving them, and a
// whole tribute row entered and saved by the scripted user.
#include <functional>
#include <string>
#include <vector>

#include "finance/payables/modalidade_codbar_fixture.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "host/HostDatabase.h"
#include "platform/base/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna::test {
namespace {

using Passos = std::function<void(UiDriver&)>;

// Besides the bar-code fixture's: Banco Real and Unibanco, the local company 7 of the titles, the
// payroll payment code 2100 and the four database lists of the demo.
class Regras : public CodBarFixture {
protected:
    void SetUp() override {
        CodBarFixture::SetUp();
        Exec("insert into vorna_fin.banco (codigo_banco, nome) values (356, 'Banco Real')");
        Exec("insert into vorna_fin.banco (codigo_banco, nome) values (409, 'Unibanco')");
        // There is no where clause, so this has to follow the two inserts for Banco Real and
        // Unibanco to start with the same layout too. Tests that need PAGFOR or CITIBANK change
        // one bank afterwards.
        Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', remessa_pagamento_eletronico = 'S'");
        Exec("insert into vorna_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cgc) "
             "values (7, 'Vorna Indústria Ltda', 'J', '44.555.666/0001-77')");
        Exec("update vorna_fin.titulo_pagar set codigo_empresa_local = 7");
        // The tests write this id, 31, and its code, 2100, into two separate columns of the row,
        // and check that a choice either drops both or keeps the id.
        Exec("insert into vorna_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) "
             "values (31, 2100, 'Empresas em Geral CNPJ')");
        RunSqlFile(Conn(), HostDemoFolder() + "/93_modalidade_listas.sql");
    }

    // A new row of title 100 paid through `banco`, the user's steps on it, and leaving it.
    void Nova(int banco, const Passos& passos) {
        UiDriver usuario;
        Nova(usuario, banco, passos);
    }
    // Focusing PageControl1 takes the user out of the bank's edit before the test's own steps
    // begin. The steps are added to the script in order: bank, passos, leaving. Adiciona then runs
    // them on a new row. The overload without a driver is for tests that do not look at the
    // messages afterwards.
    void Nova(UiDriver& usuario, int banco, const Passos& passos) {
        Editor(usuario).SetText("DBEdit2", std::to_string(banco)).Focus("PageControl1");
        passos(usuario);
        Sai(usuario);
        Adiciona(usuario);
    }
    // A stored row shown for editing, the user's steps on it, and leaving it.
    void Guardada(int id, int banco, const std::string& modalidade, const Passos& passos, const std::string& colunas = "") {
        UiDriver usuario;
        Guardada(usuario, id, banco, modalidade, passos, colunas);
    }
    // The row is stored first, and colunas, a piece of SQL such as "campo_livre = 'D'", is applied
    // to it before the editor opens, so the screen starts from those values. The script leaves by
    // B_Sair and answers No to the questions that remain.
    void Guardada(UiDriver& usuario, int id, int banco, const std::string& modalidade, const Passos& passos,
                  const std::string& colunas = "") {
        Linha(id, banco, modalidade);
        if (!colunas.empty())
            Exec("update vorna_fin.titulo_pagar_modalidade set " + colunas + " where id_titulo_pagar_modalidade = " +
                 std::to_string(id));
        passos(Editor(usuario));
        usuario.Click("B_Sair").AnswerRemaining(mbNo);
        Modifica(usuario, id);
    }

    static TF_Titulo_Pagar_Detalhe_Modalidade& E(TCustomForm& f) { return Editor(f); }
    // A tab sheet is judged by whether its tab is offered, not by whether it is the page on top.
    // Other controls are judged by their own Visible.
    static bool Visivel(TCustomForm& f, const std::string& nome) {
        TControl* c = E(f).Controle<TControl>(nome);
        if (auto* aba = dynamic_cast<TTabSheet*>(c)) return aba->TabVisible;
        return c->Visible();
    }
    static bool Habilitado(TCustomForm& f, const std::string& nome) { return E(f).Controle<TControl>(nome)->Enabled(); }
    static bool Nulo(TCustomForm& f, const std::string& coluna) { return Coluna(f, coluna).IsNull(); }
    static std::string Legenda(TCustomForm& f, const std::string& nome) { return E(f).Controle<TControl>(nome)->Caption(); }
    // A page control with no active page gives an empty name, so the comparison fails with a
    // readable value instead of following a null pointer.
    static std::string Ativa(TCustomForm& f, const std::string& paginas) {
        TTabSheet* aba = E(f).Controle<TPageControl>(paginas)->ActivePage();
        return aba ? aba->Name() : "";
    }
    // The names of `nomes` that are shown, in their order.
    static std::vector<std::string> Mostrados(TCustomForm& f, const std::vector<std::string>& nomes) {
        // Comparing the result with a list checks both that the expected names are shown and that
        // the others in nomes are hidden. A name left out of nomes is not looked at.
        std::vector<std::string> out;
        for (const std::string& n : nomes)
            if (Visivel(f, n)) out.push_back(n);
        return out;
    }
    // The result holds positions counted from 0, not the items' texts or stored values.
    static std::vector<int> ItensHabilitados(TCustomForm& f, const std::string& grupo) {
        auto* r = E(f).Controle<TCustomRadioGroup>(grupo);
        std::vector<int> out;
        for (int i = 0; i < r->Items.Count(); ++i)
            if (r->ItemEnabled(i)) out.push_back(i);
        return out;
    }
    static void Escreve(TCustomForm& f, const std::string& coluna, const std::string& valor) {
        Coluna(f, coluna).SetAsString(valor);
    }
    // A new row of `banco` on its boleto code with an Itaú boleto parsed, then switched to its TED.
    static void BoletoParaTed(UiDriver& u, const char* combo, const char* banco, const char* caixa) {
        // The boleto is first really entered and parsed, which fills the amount and the bar-code
        // type. The columns written by hand after that give the switch to TED more to clear. Their
        // values need not belong to the boleto: what counts later is whether they are null.
        u.SelectItem(combo, "Liquidação de Títulos do Próprio Banco")
            .SetText(banco, "341")
            .Focus(caixa)
            .SetText(caixa, kCodigoItau)
            .PressKey(VK_RETURN)
            .Do("a parsed boleto", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "VALOR_DOCUMENTO"), "2345,68");
                EXPECT_FALSE(Nulo(f, "ID_TIPO_CODBAR"));
                Escreve(f, "CODIGO_BARRA_BOLETO", kCodigoItau);
                Escreve(f, "LINHA_DIGITAVEL_BOLETO", "826800000018874301232029603200004563789123000026");
                Escreve(f, "LINHA_DIGITAVEL_BLOCO1", "826800000018");
                Escreve(f, "DATA_VENCIMENTO_BOLETO", "20/03/2026");
                Escreve(f, "DATA_PAGAMENTO_BOLETO", "20/03/2026");
            })
            .SelectItem(combo, "TED - Outra Titularidade");
    }

    // A code written straight into the row and the screen configured for it.
    static void Codigo(TCustomForm& f, const std::string& codigo) {
        // Writing the column directly goes around the combo box, so none of the values a choice
        // writes are touched. The screen then has to be configured by an explicit call.
        Escreve(f, "MODALIDADE_PAGAMENTO", codigo);
        E(f).ConfiguraTelaModalidade();
    }
};

// ------------------------------------------------------------------ fixed lists

TEST_F(Regras, BancoDoBrasilChoicesWriteTheirCodeAndDefaultsAndOnlyForItsOwnPayingBank) {
    Nova(1, [](UiDriver& u) {
        // Both payment-code columns are filled beforehand, so finding them null after the choice
        // shows that it cleared them and that they were not simply empty from the start.
        u.Do("payment code set", [](TCustomForm& f) {
             Escreve(f, "CODIGO_PARAMETRO_PAG_INSS", "2100");
             Escreve(f, "ID_PARAMETRO_PAGAMENTO_INSS", "31");
         })
            .SelectItem("dbFormaLancamento", 11)
            .Do("DARF Simples", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "DESCRICAO_MODALIDADE"), "Tributo - DARF Simples");
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "18");
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "98");
                EXPECT_EQ(Campo(f, "CODIGO_RECEITA_TRIBUTO"), "6106");
                EXPECT_EQ(Campo(f, "VALOR_RECEITA_BRUTA_ACUMULADA"), "0");
                EXPECT_TRUE(Nulo(f, "CODIGO_PARAMETRO_PAG_INSS"));
                EXPECT_TRUE(Nulo(f, "ID_PARAMETRO_PAGAMENTO_INSS"));
                EXPECT_EQ(Ativa(f, "pgFormaLancBB"), "TabTributoBB");
            })
            .SelectItem("dbFormaLancamento", 0)
            .Do("credit", [](TCustomForm& f) {
                // Going from the tribute back to a credit replaces the service type 98 with 20 and
                // gives Banco do Brasil itself, bank 1, as the payee's bank.
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "01");
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "1");
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "20");
            });
    });
    // The Banco do Brasil list of a row paid through Itaú (its derivation runs at every showing).
    Nova(341, [](UiDriver& u) {
        u.Do("not Banco do Brasil", [](TCustomForm& f) {
            Escreve(f, "MODALIDADE_PAGAMENTO", "01");
            // Position 11 is the item that wrote code 18 and revenue code 6106 above. Here the
            // derivation is called by hand while the paying bank is 341, so the code must stay 01
            // and the revenue code empty.
            E(f).Controle<TDBComboBox>("dbFormaLancamento")->SetItemIndex(11);
            E(f).AtualizaFormaLancamentoBB();
            EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "01");
            EXPECT_EQ(Campo(f, "CODIGO_RECEITA_TRIBUTO"), "");
        });
    });
}

// Code 11 is tried twice with a stored service type of 20. With the FGTS flag at 1 the tribute tab
// joins the duplicate tab and 20 stays; with 0 the tribute tab is hidden and the type becomes 98.
TEST_F(Regras, BancoDoBrasilUtilityBillsShowTheFgtsTributeOnlyWhenPaidAndCreditsLockTheAccountTheyDoNotUse) {
    struct Caso {
        const char* codigo;
        const char* fgts;
        std::vector<std::string> abas;
        const char* finalidade;
    };
    const std::vector<std::string> abas = {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"};
    const std::vector<std::string> paineis = {"pnlFGTSBB",           "pnlDataExercicioBB",       "pnlParcelaTributoBB",
                                              "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB", "pnlIeTributoBB",
                                              "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB"};
    int id = 600;
    for (const Caso& c : {Caso{"11", "1", {"TabDupBancariaBB", "TabTributoBB"}, "20"}, Caso{"11", "0", {"TabDupBancariaBB"}, "98"}}) {
        SCOPED_TRACE(std::string("FGTS ") + c.fgts);
        Guardada(++id, 1, c.codigo, [&](UiDriver& u) {
            u.Do("screen", [&](TCustomForm& f) {
                EXPECT_EQ(Mostrados(f, abas), c.abas);
                EXPECT_EQ(Ativa(f, "pgFormaLancBB"), "TabDupBancariaBB");
                // The panels sit with the tribute tab's rules, so they are compared just in the
                // case that shows that tab: of the eight, pnlFGTSBB alone remains.
                if (c.fgts[0] == '1') {
                    EXPECT_EQ(Mostrados(f, paineis), std::vector<std::string>{"pnlFGTSBB"});
                }
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), c.finalidade);
                EXPECT_TRUE(Visivel(f, "ckPagFGTSBB"));
            });
        }, std::string("pagamento_fgts = ") + c.fgts + ", finalidade_doc = 20");
    }
    // The two flags say which editors stay enabled. Code 10 locks the payee's bank and account, 02
    // leaves the bank open, and 01 leaves both. The running id continues from the loop above, so
    // these rows are 603 to 605.
    struct Travas {
        const char* codigo;
        bool banco, conta;
    };
    for (const Travas& t : {Travas{"10", false, false}, Travas{"02", true, false}, Travas{"01", true, true}}) {
        SCOPED_TRACE(t.codigo);
        Guardada(++id, 1, t.codigo, [&](UiDriver& u) {
            u.Do("editors", [&](TCustomForm& f) {
                EXPECT_EQ(Habilitado(f, "dbeCodBancoForn"), t.banco);
                for (const char* nome : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
                    EXPECT_EQ(Habilitado(f, nome), t.conta) << nome;
                EXPECT_FALSE(Visivel(f, "ckPagFGTSBB"));
            });
        });
    }
}

TEST_F(Regras, BancoRealTributesWriteTheirServiceTypeByStateAndKeepACaptionNoCodeSets) {
    // A utility bill on a new row: a tribute when the FGTS is paid with it, sundry otherwise.
    for (const bool fgts : {false, true}) {
        SCOPED_TRACE(fgts);
        Nova(356, [fgts](UiDriver& u) {
            // The flag is written before the choice because the choice reads it when it decides
            // the service type: 22 with the FGTS, 98 without. Changing the order would test the
            // second value twice.
            if (fgts) u.Focus("pgFormaLancReal").Do("FGTS", [](TCustomForm& f) { Escreve(f, "PAGAMENTO_FGTS", "1"); });
            u.SelectItem("dbFormaLancamentoReal", 4).Do("utility bill", [fgts](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "11");
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), fgts ? "22" : "98");
            });
        });
    }
    // A stored row keeps its own service type; DPVAT writes its own in any state and loses the payee.
    Guardada(611, 356, "01", [](UiDriver& u) {
        u.SelectItem("dbFormaLancamentoReal", 4)
            .Do("kept", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "20"); })
            .SelectItem("dbFormaLancamentoReal", 14)
            .Do("DPVAT", [](TCustomForm& f) {
                // DPVAT does overwrite the stored 20 with 22. It also sets instalment 5, hides the
                // instalment panel and clears the payee's name and person type, which the stored
                // row had filled.
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "27");
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "22");
                EXPECT_EQ(Campo(f, "NUMERO_PARCELA_NOTIFICACAO"), "5");
                EXPECT_TRUE(Nulo(f, "RAZAO_SOCIAL_FAVORECIDO"));
                EXPECT_TRUE(Nulo(f, "TIPO_PESSOA_FAVORECIDO"));
                EXPECT_EQ(Ativa(f, "pgFormaLancReal"), "TabIpvaReal");
                EXPECT_FALSE(Visivel(f, "pnlParcelaIpvaReal"));
            })
            .SelectItem("dbFormaLancamentoReal", 5)
            .Do("DARF with its year as the bank writes it", [](TCustomForm& f) {
                EXPECT_EQ(Legenda(f, "lblExercicio"), "Exercício (\"DDMMAAAA\")");
                EXPECT_TRUE(Habilitado(f, "dbeReferenciaTributo"));
                // Code 19 gives the year no caption of its own, so the text set by the DARF stays
                // on the label even though the panel with the year is now hidden. The code is
                // written directly so that no choice in the combo box interferes.
                Codigo(f, "19");
                EXPECT_EQ(Legenda(f, "lblExercicio"), "Exercício (\"DDMMAAAA\")");
                EXPECT_FALSE(Visivel(f, "pnlDataExercicio"));
                EXPECT_EQ(Ativa(f, "pgFormaLancReal"), "TabTributoReal");
            });
    }, "pagamento_fgts = 1, finalidade_doc = 20, razao_social_favorecido = 'Aços Paulista S/A', tipo_pessoa_favorecido = 'J'");
}

// The four stages share one new row, so each starts from what the last one left: the supplier's
// key filled in, the key dropped for a QR code, a typed key kept, and at last the payment code
// kept by DARF and dropped by a credit.
TEST_F(Regras, ItauPixTakesTheSuppliersKeyWhenNoneIsTypedAndDropsTheAccountAndOnlyDarfKeepsThePaymentCode) {
    Nova(341, [](UiDriver& u) {
        u.SelectItem("dbFormaLancamentoItau", 21).Do("PIX by the supplier's key", [](TCustomForm& f) {
             EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "45");
             // No key has been typed at this point, so both the key and its type come from the
             // supplier. The two columns are joined by a blank to check them as a pair.
             EXPECT_EQ(Campo(f, "CHAVE_PIX") + " " + Campo(f, "TIPO_CHAVE"), "11222333000181 03");
             for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                   "DIGITO_CONTA_FORNECEDOR", "PIX_QRCODE"})
                 EXPECT_TRUE(Nulo(f, c)) << c;
             EXPECT_EQ(Ativa(f, "pgFormaLancItau"), "tbPIX");
             EXPECT_EQ(Mostrados(f, {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"}),
                       std::vector<std::string>{"tbPIX"});
             EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "20");
             // Key type 03 is shown as the third item of the group, position 2 counting from 0.
             EXPECT_EQ(E(f).Controle<TCustomRadioGroup>("cxDBRG_itau_pix")->ItemIndex(), 2);
             EXPECT_FALSE(Habilitado(f, "memoQRCode"));
         })
            .SelectItem("dbFormaLancamentoItau", 22)
            .Do("PIX by QR code", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "47");
                EXPECT_TRUE(Nulo(f, "CHAVE_PIX"));
                EXPECT_TRUE(Nulo(f, "TIPO_CHAVE"));
                EXPECT_TRUE(Habilitado(f, "memoQRCode"));
                // A typed key and a QR text are left in the row for the switch back to item 21.
                // That choice must then keep the key instead of taking the supplier's again, and
                // must drop the QR text.
                Escreve(f, "CHAVE_PIX", "PAGAR@EXEMPLO.COM");
                Escreve(f, "TIPO_CHAVE", "02");
                Escreve(f, "PIX_QRCODE", "00020126");
            })
            .SelectItem("dbFormaLancamentoItau", 21)
            .Do("the typed key kept", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CHAVE_PIX") + " " + Campo(f, "TIPO_CHAVE"), "PAGAR@EXEMPLO.COM 02");
                EXPECT_TRUE(Nulo(f, "PIX_QRCODE"));
                // The payment code is planted while PIX is chosen, so the next two choices can
                // show the difference: DARF leaves the id at 31, and the credit clears the id and
                // the code.
                Escreve(f, "CODIGO_PARAMETRO_PAG_INSS", "2100");
                Escreve(f, "ID_PARAMETRO_PAGAMENTO_INSS", "31");
            })
            .SelectItem("dbFormaLancamentoItau", 8)
            .Do("DARF keeps the payment code", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "ID_PARAMETRO_PAGAMENTO_INSS"), "31");
                EXPECT_TRUE(Visivel(f, "pnlCodigoPagamento"));
            })
            .SelectItem("dbFormaLancamentoItau", 0)
            .Do("a credit does not", [](TCustomForm& f) {
                EXPECT_TRUE(Nulo(f, "ID_PARAMETRO_PAGAMENTO_INSS"));
                EXPECT_TRUE(Nulo(f, "CODIGO_PARAMETRO_PAG_INSS"));
            });
    });
}

// Going to DARF on a new row clears the payee's person type and document number but leaves the
// name. The payer's panel is seen both ways first: shown for item 17, another bank's boleto, and
// hidden for item 7, a utility bill.
TEST_F(Regras, ItauBoletosShowThePayerAndATributeOfANewRowKeepsThePayeesNameButNotItsDocument) {
    Nova(341, [](UiDriver& u) {
        u.SelectItem("dbFormaLancamentoItau", 17)
            .Do("another bank's boleto", [](TCustomForm& f) { EXPECT_TRUE(Visivel(f, "pnlPagadorItau")); })
            .SelectItem("dbFormaLancamentoItau", 7)
            .Do("a utility bill", [](TCustomForm& f) { EXPECT_FALSE(Visivel(f, "pnlPagadorItau")); })
            .SelectItem("dbFormaLancamentoItau", 8)
            .Do("DARF", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_FAVORECIDO"), "Aços Paulista S/A");
                EXPECT_TRUE(Nulo(f, "TIPO_PESSOA_FAVORECIDO"));
                EXPECT_TRUE(Nulo(f, "CNPJ_CPF_FAVORECIDO"));
                EXPECT_EQ(Legenda(f, "lblExercicioItau"), "Exercício (DDMMAAAA)");
                // Item 8 ("80") follows its second list; item 3 is the tributes'.
                EXPECT_EQ(ItensHabilitados(f, "rgTipoServicoItau"), (std::vector<int>{3, 9, 10}));
            });
    });
}

TEST_F(Regras, SantanderCreditNeedsASantanderAccountAndTributesWarnOfAnObservationTheyCannotSend) {
    // The observation has to be on the title before the editor opens, since the warnings for the
    // DARF and the IPVA depend on it.
    Exec("update vorna_fin.titulo_pagar set observacao_pagfor = 'PAGAR ANTES DO MEIO-DIA' where sequencial_titulo_pagar = 100");
    UiDriver usuario;
    Nova(usuario, 33, [](UiDriver& u) {
        // The payee is put at bank 237 so that the credit item finds an account outside Santander.
        // That gives the first message, and the bank is then replaced by 33 and its edit locked.
        u.Do("payee at Bradesco", [](TCustomForm& f) { Escreve(f, "CODIGO_BANCO_FORNECEDOR", "237"); })
            .SelectItem("dbFormaLancamentoSantander", 0)
            .AnswerMessage(mbOK)
            .Do("Santander", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "33");
                EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), "000");
                EXPECT_FALSE(Habilitado(f, "dbeCodBancoFornSantander"));
                EXPECT_TRUE(Visivel(f, "pnlObservacao"));
            })
            .SelectItem("dbFormaLancamentoSantander", 2)
            .Do("the supplier's usual bank", [](TCustomForm& f) {
                // A transfer to other banks must not keep the 33 forced by the credit. The
                // supplier's usual bank, 341, comes back with its name, and the edit is open
                // again.
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "341");
                EXPECT_EQ(Campo(f, "BANCO_CREDITO"), "Itaú");
                EXPECT_TRUE(Habilitado(f, "dbeCodBancoFornSantander"));
            })
            .SelectItem("dbFormaLancamentoSantander", 5)
            .AnswerMessage(mbOK)
            .Do("the choice stands", [](TCustomForm& f) {
                // The warning does not refuse the choice: code 16 is written, and the
                // observation's panel is hidden because the text cannot go with it.
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "16");
                EXPECT_FALSE(Visivel(f, "pnlObservacao"));
            })
            .SelectItem("dbFormaLancamentoSantander", 8)
            .SelectItem("dbFormaLancamentoSantander", 12)
            .AnswerMessage(mbOK)
            .Do("IPVA", [](TCustomForm& f) {
                EXPECT_EQ(Ativa(f, "pgFormaLancSantander"), "TabIpvaSantander");
                EXPECT_EQ(Legenda(f, "TabIpvaSantander"), "Tributos e Impostos SEM código de barras - Tributo - IPVA SP, RS e MG");
            });
    });
    // The DARF and the IPVA warn, the authenticated payment does not; leaving asks to save.
    ASSERT_EQ(usuario.Messages().size(), 4u) << usuario.Trail();
    const MessageRecord& conta = usuario.Messages()[0];
    EXPECT_EQ(conta.caption, ".:: Somente Transferência Bancária ::.");
    EXPECT_EQ(conta.icon, mtInformation);
    EXPECT_EQ(conta.text,
              "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!");
    EXPECT_EQ(usuario.Messages()[1].icon, mtWarning);
    EXPECT_EQ(usuario.Messages()[2].text, usuario.Messages()[1].text);
    EXPECT_EQ(usuario.Messages()[1].text,
              "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\r\n"
              "Por Favor verificar.");

    // Only the transfer to other banks asks for the account kind and the clearing chamber.
    for (const char* codigo : {"01", "03", "05", "10", "20", "35"}) {
        SCOPED_TRACE(codigo);
        Guardada(620 + std::stoi(codigo), 33, codigo, [codigo](UiDriver& u) {
            u.Do("credit panels", [codigo](TCustomForm& f) {
                const bool transferencia = std::string(codigo) == "03";
                EXPECT_EQ(Visivel(f, "pnlTipoContaSantander"), transferencia);
                EXPECT_EQ(Visivel(f, "pnlCamaraCompensacaoSantander"), transferencia);
                EXPECT_EQ(Visivel(f, "pnlObservacao"), std::string(codigo) != "35");
            });
        });
    }
}

// The first item texts end in a tab, and the combo box finds its item by the exact stored text. A
// row stored without the tab therefore shows no selection, -1, until the item is chosen again and
// the text is written with it.
TEST_F(Regras, BradescoStoresItsItemsWithTheirEndingsAndItsBarCodeCodeOpensInCodeEntry) {
    Guardada(630, 237, "01", [](UiDriver& u) {
        u.Do("a stored text without its tab", [](TCustomForm& f) {
             EXPECT_EQ(E(f).Controle<TDBComboBox>("DBCBFormaLancamentoBradesco")->ItemIndex(), -1);
         })
            .SelectItem("DBCBFormaLancamentoBradesco", 3)
            .Do("stored with it", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "DESCRICAO_MODALIDADE"), "Crédito em Conta Corrente\t");
                EXPECT_EQ(E(f).Controle<TDBComboBox>("DBCBFormaLancamentoBradesco")->ItemIndex(), 3);
            });
        // The pairs are a position in the list and the code it writes. They go from a late item to
        // the first one, so the code is seen to follow the chosen item and not its position.
        for (const auto& [posicao, codigo] : std::vector<std::pair<int, std::string>>{{31, "25"}, {12, "30"}, {0, "99"}})
            u.SelectItem("DBCBFormaLancamentoBradesco", posicao).Do(codigo, [codigo](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), codigo);
            });
        // The entry by blocks is switched on first, which makes the bar-code edit read-only.
        // Leaving for item 3 and returning to item 15 must bring back entry by code: the bar-code
        // edit writable and the first block read-only.
        u.SelectItem("DBCBFormaLancamentoBradesco", 15)
            .SelectItem("rgTipoLayoutBradescoCtaTriComCodigoBarra", 1)
            .Do("bar codes by blocks", [](TCustomForm& f) {
                EXPECT_TRUE(E(f).Controle<TControl>("edtCodBarraBradescoCtaTriComCodigoBarra")->ReadOnly());
            })
            .SelectItem("DBCBFormaLancamentoBradesco", 3)
            .SelectItem("DBCBFormaLancamentoBradesco", 15)
            .Do("bar codes by code", [](TCustomForm& f) {
                EXPECT_EQ(Ativa(f, "pgFormaLancBradesco"), "TabContasTributosComCodigoBarras");
                EXPECT_FALSE(E(f).Controle<TControl>("edtCodBarraBradescoCtaTriComCodigoBarra")->ReadOnly());
                EXPECT_TRUE(E(f).Controle<TControl>("edtLinDig1BradescoCtaTriComCodigoBarra")->ReadOnly());
            });
    }, "descricao_modalidade = 'Crédito em Conta Corrente'");
    // The stored row promised the whole title: gone, the title takes a new one.
    Exec("delete from vorna_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 630");
    // On a new row the payee's name and document survive a credit, but both are cleared by the
    // IPVA item. The credit is checked first, so the nulls after it come from the second choice.
    Nova(237, [](UiDriver& u) {
        u.SelectItem("DBCBFormaLancamentoBradesco", 3)
            .Do("a credit keeps the payee", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "RAZAO_SOCIAL_FAVORECIDO"), "Aços Paulista S/A");
                EXPECT_EQ(Campo(f, "CNPJ_CPF_FAVORECIDO"), "11.222.333/0001-81");
            })
            .SelectItem("DBCBFormaLancamentoBradesco", 31)
            .Do("IPVA loses it", [](TCustomForm& f) {
                EXPECT_TRUE(Nulo(f, "RAZAO_SOCIAL_FAVORECIDO"));
                EXPECT_TRUE(Nulo(f, "CNPJ_CPF_FAVORECIDO"));
            });
    });
}

// One stored row goes through the list in turn. Values are planted between the choices, so each
// step starts from a known payee bank and a default can be told from a value that was already
// there.
TEST_F(Regras, HsbcIsChosenWithTheMouseOnlyDefaultsToItsOwnBankAndLocksTheFederalTributesServiceType) {
    Guardada(640, 399, "02", [](UiDriver& u) {
        // Neither the arrow key nor a letter may move the list. The code stays 02 and the box
        // stays without a selection.
        u.Focus("DBComboBox2")
            .PressKey(VK_DOWN)
            .PressKey('A')
            .Do("keys change nothing", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "02");
                EXPECT_EQ(E(f).Controle<TDBComboBox>("DBComboBox2")->ItemIndex(), -1);
                // The payee's bank is emptied and DBEdit3 locked on purpose. The next choice must
                // then fill in 399 and unlock the edit; without this preparation both checks could
                // pass with nothing done.
                Coluna(f, "CODIGO_BANCO_FORNECEDOR").Clear();
                E(f).Controle<TControl>("DBEdit3")->SetReadOnly(true);
            })
            .SelectItem("DBComboBox2", 0)
            .Do("HSBC's own", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "01");
                EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR") + " " + Campo(f, "BANCO_CREDITO"), "399 HSBC");
                EXPECT_EQ(Ativa(f, "PageControl3"), "TabSheet1");
                // The HSBC amount is HSBC's own edit, not the PagFor tab's.
                EXPECT_FALSE(E(f).Controle<TControl>("DBEdit3")->ReadOnly());
                // A different bank is planted and the same item chosen again, to show that 399 is
                // a default for an empty column and does not replace a bank already given.
                Escreve(f, "CODIGO_BANCO_FORNECEDOR", "341");
            })
            .SelectItem("DBComboBox2", 0)
            .Do("a bank given stays", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "341"); })
            .SelectItem("DBComboBox2", 5)
            .Do("federal tributes", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "34");
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "95");
                EXPECT_TRUE(E(f).Controle<TControl>("rgFinalidadeHSBC")->ReadOnly());
                EXPECT_TRUE(Visivel(f, "DBEdit11"));
                EXPECT_EQ(Legenda(f, "TabSheet1"), "Arrecadação de Tributos Federeais");
            })
            .SelectItem("DBComboBox2", 8)
            .Do("the blank item changes nothing", [](TCustomForm& f) {
                // Item 8 is a blank entry of the list. Code 34, its caption and its edit must stay
                // as the federal tributes left them.
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "34");
                EXPECT_EQ(Legenda(f, "TabSheet1"), "Arrecadação de Tributos Federeais");
                EXPECT_TRUE(Visivel(f, "DBEdit11"));
                // HSBC's own number is planted because a boleto of another bank cannot have it:
                // item 7 must clear 399. The 237 planted afterwards is another bank, so the same
                // item leaves it.
                Escreve(f, "CODIGO_BANCO_FORNECEDOR", "399");
            })
            .SelectItem("DBComboBox2", 7)
            .Do("another bank's boleto", [](TCustomForm& f) {
                EXPECT_TRUE(Nulo(f, "CODIGO_BANCO_FORNECEDOR"));
                EXPECT_EQ(Ativa(f, "PageControl3"), "TabSheet2");
                Escreve(f, "CODIGO_BANCO_FORNECEDOR", "237");
            })
            .SelectItem("DBComboBox2", 7)
            .Do("keeps another bank", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "CODIGO_BANCO_FORNECEDOR"), "237"); });
    });
}

// Three parts: the TED page on a new row, the DDA page for different payee banks, and the fields
// that fill themselves when the user leaves them. Bank 237 must have the PAGFOR layout before an
// editor opens, since the fixture gave it CNAB 240.
TEST_F(Regras, PagForChoosesItsPageAndItsAndHsbcsFieldsGiveTheUsualValuesWhenLeftEmpty) {
    Exec("update vorna_fin.banco set leiaute_pagfor = 'PAGFOR' where codigo_banco = 237");
    Nova(237, [](UiDriver& u) {
        u.SelectItem("DBComboBox1", 4).Do("TED CIP of a new row", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "07");
            // A new row takes C for its titularity. The stored rows below start with D and keep it
            // through the same choice, so the default is for new rows.
            EXPECT_EQ(Campo(f, "CAMPO_LIVRE"), "C");
            EXPECT_EQ(Ativa(f, "PageControl2"), "TabSheet_doc");
            EXPECT_EQ(Legenda(f, "TabSheet_doc"), "TED CIP");
            EXPECT_TRUE(Visivel(f, "rgFinalidadeDocPagFor"));
            EXPECT_TRUE(Visivel(f, "pnlHoraConsultaSaldoDoc"));
        });
    });
    struct Caso {
        const char* banco;
        bool painel;
    };
    int id = 650;
    // Panel14 needs a payee bank that is given and is not 237 itself: it shows for bank 1 and is
    // hidden for 237 and for none. The text "null" is a marker of this table; the step clears the
    // column for it instead of writing the word.
    for (const Caso& c : {Caso{"1", true}, Caso{"237", false}, Caso{"null", false}}) {
        SCOPED_TRACE(c.banco);
        Guardada(++id, 237, "01", [&c](UiDriver& u) {
            u.SelectItem("DBComboBox1", 4)
                .Do("a stored row keeps its titularity", [](TCustomForm& f) { EXPECT_EQ(Campo(f, "CAMPO_LIVRE"), "D"); })
                .Do("payee bank", [&c](TCustomForm& f) {
                    if (std::string(c.banco) == "null") Coluna(f, "CODIGO_BANCO_FORNECEDOR").Clear();
                    else Escreve(f, "CODIGO_BANCO_FORNECEDOR", c.banco);
                })
                .SelectItem("DBComboBox1", 7)
                .Do("DDA", [&c](TCustomForm& f) {
                    EXPECT_EQ(Ativa(f, "PageControl2"), "TabDDA");
                    EXPECT_EQ(Legenda(f, "TabDDA"), "Rastreamento de Titulos (DDA)");
                    EXPECT_EQ(Visivel(f, "Panel14"), c.painel);
                });
        }, "campo_livre = 'D'");
    }
    struct Saida {
        int banco;
        const char* modalidade;
        const char* campo;   // the field left for `destino`
        const char* destino;
        const char* coluna;
        const char* antes;   // "" is empty
        const char* depois;
    };
    // Most rows come in pairs: an empty column gets a default on leaving the field, while a value
    // already there stays, as with 04 for TIPO_DOCUMENTO. TIPO_CONTA differs: a stored 2 is
    // replaced by 01, while 11 is accepted. The two HSBC fields both fill the same column,
    // FINALIDADE_DOC, with 20.
    for (const Saida& s : {Saida{237, "08", "edtHoraConsultaSaldoDoc", "DBEdit26", "CAMPO_LIVRE", "D", "D"},
                           Saida{237, "08", "edtHoraConsultaSaldoDoc", "DBEdit26", "CAMPO_LIVRE", "", "C"},
                           Saida{237, "08", "rgFinalidadeDocPagFor", "DBEdit26", "TIPO_CONTA", "2", "01"},
                           Saida{237, "08", "rgFinalidadeDocPagFor", "DBEdit26", "TIPO_CONTA", "11", "11"},
                           Saida{237, "08", "rgTipoDocTedPagFor", "DBEdit26", "FINALIDADE_DOC", "12", "12"},
                           Saida{237, "08", "rgTipoDocTedPagFor", "DBEdit26", "FINALIDADE_DOC", "", "1"},
                           Saida{237, "30", "cxDBRadioGroup10", "DBEdit115", "TIPO_DOCUMENTO", "", "01"},
                           Saida{237, "30", "cxDBRadioGroup10", "DBEdit115", "TIPO_DOCUMENTO", "04", "04"},
                           Saida{399, "01", "rgTipoContaHSBC", "DBEdit6", "FINALIDADE_DOC", "", "20"},
                           Saida{399, "01", "DBEdit5", "DBEdit6", "FINALIDADE_DOC", "", "20"},
                           Saida{399, "01", "DBEdit5", "DBEdit6", "FINALIDADE_DOC", "95", "95"}}) {
        SCOPED_TRACE(std::string(s.campo) + " " + s.antes);
        Guardada(++id, s.banco, s.modalidade, [&s](UiDriver& u) {
            // The starting value is written before the field gets the focus, and moving on to
            // s.destino is what makes the user leave it. The column is compared after that.
            u.Do("before", [&s](TCustomForm& f) {
                 if (*s.antes) Escreve(f, s.coluna, s.antes);
                 else Coluna(f, s.coluna).Clear();
             })
                .Focus(s.campo)
                .Focus(s.destino)
                .Do("left", [&s](TCustomForm& f) { EXPECT_EQ(Campo(f, s.coluna), s.depois); });
        });
    }
}

TEST_F(Regras, UnibancoAndCitibankChoicesWriteTheirDefaultsAndServiceItemsFollowTheCode) {
    Exec("update vorna_fin.banco set leiaute_pagfor = 'CITIBANK' where codigo_banco = 745");
    Nova(409, [](UiDriver& u) {
        // One choice fills five columns on the new row: code 05, contributor type 1, service type
        // 6, revenue code 6106 and compensation code 5. The year is asked in the order AAAAMMDD,
        // unlike the DDMMAAAA of the other banks' DARF.
        u.SelectItem("dbFormaLancamentoUnb", 6).Do("DARF Simples", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "05");
            EXPECT_EQ(Campo(f, "TIPO_CONTRIBUINTE"), "1");
            EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "6");
            EXPECT_EQ(Campo(f, "CODIGO_RECEITA_TRIBUTO"), "6106");
            EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), "5");
            EXPECT_EQ(Legenda(f, "lblExercicioUnb"), "Exercício (AAAAMMDD)");
        });
    });
    // The row is stored with an empty code and then set to null, so the screen is configured with
    // no code at all. Two service items must still be offered, at positions 4 and 5.
    Guardada(660, 409, "", [](UiDriver& u) {
        u.Do("no code", [](TCustomForm& f) { EXPECT_EQ(ItensHabilitados(f, "rgTipoServicoUnb"), (std::vector<int>{4, 5})); });
    }, "modalidade_pagamento = null");
    // The stored branch 004 survives the cheque and is shown with its name, CAMPINAS. The TED has
    // no use for a branch, so it clears the column and hides the panel.
    Guardada(661, 745, "071", [](UiDriver& u) {
        u.SelectItem("dbFormaLancamentoCtb", 2)
            .Do("the cheque keeps its branch", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_FILIAL"), "004");
                EXPECT_TRUE(Visivel(f, "pnlFilialCCCtb"));
                EXPECT_EQ(Legenda(f, "lblFilialCitiBank"), "CAMPINAS");
            })
            .SelectItem("dbFormaLancamentoCtb", 4)
            .Do("a TED does not", [](TCustomForm& f) {
                EXPECT_TRUE(Nulo(f, "CODIGO_FILIAL"));
                EXPECT_FALSE(Visivel(f, "pnlFilialCCCtb"));
            });
    }, "codigo_filial = '004'");
}

// Leaving the name's edit with a name in it turns the person type from J to F; leaving it empty
// keeps J. The five edits are each tried both ways, which makes ten rows, 671 to 680.
TEST_F(Regras, APayeeNameLeftOnTheTabsThatAskItMakesThePayeeAPerson) {
    struct Caso {
        int banco;
        const char* leiaute;
        const char* modalidade;
        const char* edit;
    };
    int id = 670;
    for (const Caso& c : {Caso{237, "PAGFOR", "01", "DBEdit32"}, Caso{637, "CNAB 240", "01", "edtSofisaFavorecido"},
                          Caso{41, "CNAB 240", "01", "edtBanrisulFavorecido"}, Caso{422, "CNAB 240", "CC", "edtSafraFavorecido"},
                          Caso{399, "CNAB 240", "01", "DBEdit4"}}) {
        for (const bool nome : {true, false}) {
            SCOPED_TRACE(std::string(c.edit) + (nome ? " with a name" : " empty"));
            // The layout matters just for the PAGFOR case of bank 237, but it is written on every
            // pass, so no case depends on what the one before it left.
            Exec(std::string("update vorna_fin.banco set leiaute_pagfor = '") + c.leiaute + "' where codigo_banco = 237");
            Guardada(++id, c.banco, c.modalidade, [&c, nome](UiDriver& u) {
                // The name is written or cleared in the row before the edit gets the focus. Going
                // on to DBEdit2 is the step that sets off the check.
                u.Do("a company", [nome](TCustomForm& f) {
                     Escreve(f, "TIPO_PESSOA_FAVORECIDO", "J");
                     if (nome) Escreve(f, "RAZAO_SOCIAL_FAVORECIDO", "Aços Paulista S/A");
                     else Coluna(f, "RAZAO_SOCIAL_FAVORECIDO").Clear();
                 })
                    .Focus(c.edit)
                    .Focus("DBEdit2")
                    .Do("left", [nome](TCustomForm& f) { EXPECT_EQ(Campo(f, "TIPO_PESSOA_FAVORECIDO"), nome ? "F" : "J"); });
            });
        }
    }
}

// ------------------------------------------------------------------ banks with database lists

TEST_F(Regras, TheDatabaseListsWriteTheChosenKeyAndItsTextAndChooseTheClearingChamber) {
    // The items are picked by their text. What must reach the row is the key from the list in
    // MODALIDADE_PAGAMENTO and the text in DESCRICAO_MODALIDADE.
    struct Caso {
        int banco;
        const char* combo;
        const char* item;
        const char* codigo;
        const char* camara;   // the clearing chamber
        const char* compensacao;
        bool habilitada;
    };
    // DOC fixes the compensation code at 700, and TED and OP fix it at 018, with the chamber's
    // group locked so that the user cannot contradict the code. The credit fixes none, so the
    // column stays empty and the group open.
    for (const Caso& c : {Caso{41, "cmbBanrisulModalidade", "DOC", "03", "rgpBanrisulCamaraCompensacao", "700", false},
                          Caso{41, "cmbBanrisulModalidade", "Crédito em Conta Corrente", "01", "rgpBanrisulCamaraCompensacao", "", true},
                          Caso{41, "cmbBanrisulModalidade", "OP à Disposição", "10", "rgpBanrisulCamaraCompensacao", "018", false},
                          Caso{637, "cmbSofisaModalidade", "TED - Mesma Titularidade", "43", "rgpSofisaCamaraCompensacao", "018", false},
                          Caso{756, "DBLkC_ModalidadeSicoob", "TED - Mesma Titularidade", "43", "cxDBRadioGroup28", "018", false}}) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        Nova(c.banco, [&c](UiDriver& u) {
            u.SelectItem(c.combo, c.item).Do("chosen", [&c](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), c.codigo);
                EXPECT_EQ(Campo(f, "DESCRICAO_MODALIDADE"), c.item);
                EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), c.compensacao);
                EXPECT_EQ(Habilitado(f, c.camara), c.habilitada);
                EXPECT_EQ(Campo(f, "TIPO_PESSOA_FAVORECIDO"), "F");
                EXPECT_TRUE(Nulo(f, "TIPO_CONTRIBUINTE"));
            });
        });
    }
    // On a stored row the screen writes the compensation code itself.
    Guardada(680, 637, "43", [](UiDriver& u) {
        u.Do("edited", [](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), "018");
            EXPECT_FALSE(Habilitado(f, "rgpSofisaCamaraCompensacao"));
        });
    });
}

// PIX can be reached in two ways, by the transfer in the list and by the clearing chamber's group.
// The first fills in the supplier's key and drops the payee's account; the second is refused while
// another transfer is chosen.
TEST_F(Regras, BanrisulPixBelongsToItsPixTransferAndTakesTheSuppliersKey) {
    UiDriver usuario;
    Nova(usuario, 41, [](UiDriver& u) {
        u.SelectItem("cmbBanrisulModalidade", "Transferências via PIX")
            .Do("PIX", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), "009");
                EXPECT_TRUE(Habilitado(f, "pnlBanrisulPix"));
                EXPECT_EQ(Campo(f, "CHAVE_PIX") + " " + Campo(f, "TIPO_CHAVE"), "11222333000181 03");
                for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"})
                    EXPECT_TRUE(Nulo(f, c)) << c;
            })
            .SelectItem("cmbBanrisulModalidade", "Crédito em Conta Corrente")
            .Do("credit", [](TCustomForm& f) {
                EXPECT_TRUE(Habilitado(f, "rgpBanrisulCamaraCompensacao"));
                // A key is planted so that the refusal has something to remove. Afterwards the key
                // and its type are null, while the chosen credit, code 01, stands.
                Escreve(f, "CHAVE_PIX", "PAGAR@EXEMPLO.COM");
                Escreve(f, "TIPO_CHAVE", "02");
            })
            .SelectItem("rgpBanrisulCamaraCompensacao", 2)
            .AnswerMessage(mbOK)
            .Do("refused", [](TCustomForm& f) {
                EXPECT_TRUE(Nulo(f, "CHAVE_PIX"));
                EXPECT_TRUE(Nulo(f, "TIPO_CHAVE"));
                EXPECT_EQ(Campo(f, "MODALIDADE_PAGAMENTO"), "01");
            });
    });
    // The count is asserted before the texts because index 0 is read next. The first message is
    // the refusal, and the second is the question on leaving.
    ASSERT_EQ(usuario.Messages().size(), 2u) << usuario.Trail();   // and the question on leaving
    EXPECT_EQ(usuario.Messages()[0].caption, ".:: Opção Não Disponível ::.");
    EXPECT_EQ(usuario.Messages()[0].text, "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
}

TEST_F(Regras, SafraSofisaAndSicoobScreensFollowTheirCodes) {
    Guardada(690, 422, "CC", [](UiDriver& u) {
        // The same tab serves both choices, so its caption has to follow the code each time: the
        // cheque renames it and hides the chamber, and the TED brings the shared caption back,
        // writes 02 and locks the chamber.
        u.SelectItem("cmbSafraModalidade", "Cheque Administrativo")
            .Do("cheque", [](TCustomForm& f) {
                EXPECT_EQ(Legenda(f, "tabSafraContaCorrente"), "Cheque Administrativo");
                EXPECT_FALSE(Visivel(f, "pnlSafraCamaraCompensacao"));
            })
            .SelectItem("cmbSafraModalidade", "TED")
            .Do("TED", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), "02");
                EXPECT_FALSE(Habilitado(f, "rgpSafraCamaraCompensacao"));
                EXPECT_EQ(Legenda(f, "tabSafraContaCorrente"), "DOC / TED / Crédito em Conta");
                EXPECT_EQ(Campo(f, "TIPO_DOCUMENTO") + " " + Campo(f, "INDICATIVO_FORMA_PAGAMENTO"), "OUT 01");
            });
    });
    // The row is stored with 018 under code 70, which has no clearing chamber. Showing it is
    // enough to clear the column and leave the group enabled, with no choice made by the user.
    Guardada(691, 637, "70", [](UiDriver& u) {
        u.Do("cash statement", [](TCustomForm& f) {
            EXPECT_TRUE(Nulo(f, "CODIGO_COMPENSACAO"));
            EXPECT_TRUE(Habilitado(f, "rgpSofisaCamaraCompensacao"));
        });
    }, "codigo_compensacao = '018'");
    // Code 60 matches none of the Sicoob pages, so the page control is hidden as well as its four
    // tabs, and no empty frame is left on the screen.
    Guardada(692, 756, "60", [](UiDriver& u) {
        u.Do("no sub-tab", [](TCustomForm& f) {
            EXPECT_FALSE(Visivel(f, "PgCSicoob"));
            EXPECT_TRUE(Mostrados(f, {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob",
                                      "TbSTributoSicoob"})
                            .empty());
        });
    });
}

// Each code is stored and merely shown, so the checks are about what the screen does by itself. In
// the four cases the payee's panel is hidden.
TEST_F(Regras, TheTributePagesOfTheDatabaseListBanksAskTheYearByTheCodeAndThePaymentCodeForDarfOnly) {
    struct Caso {
        int banco;
        const char* codigo;
        const char* rotulo;
        const char* edit;
        const char* favorecido;
        const char* codigoPagamento;
        const char* legenda;
        int tamanho;
    };
    int id = 710;
    // The edit's length is the number of digits in the caption's pattern: DDMMAAAA takes 8 and
    // MMAAAA takes 6. Codes 16 and 18 ask for the full date, 17 and 25 for month and year.
    for (const Caso& c : {Caso{41, "16", "LblExercicioBanrisul", "edtExercicioBanrisul", "PnlBanrisulFavorecido",
                               "edtBanrisulTributoCodPagamento", "Exercício (DDMMAAAA)", 8},
                          Caso{41, "17", "LblExercicioBanrisul", "edtExercicioBanrisul", "PnlBanrisulFavorecido",
                               "edtBanrisulTributoCodPagamento", "Exercício (MMAAAA)", 6},
                          Caso{637, "25", "LblExercicioSofisa", "edtExercicioSofisa", "pnlSofisaFavorecido",
                               "edtSofisaTributoCodPagamento", "Exercício (MMAAAA)", 6},
                          Caso{756, "18", "LblExercicioSicoob", "DBEditExercicioSicoob", "PnlFavorecidoCPF_CNPJSicoob",
                               "Edt_CodigoPagamentoSicoob", "Exercício (DDMMAAAA)", 8}}) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        Guardada(++id, c.banco, c.codigo, [&c](UiDriver& u) {
            u.Do("tribute page", [&c](TCustomForm& f) {
                EXPECT_EQ(Legenda(f, c.rotulo), c.legenda);
                EXPECT_EQ(E(f).Controle<TCustomEdit>(c.edit)->MaxLength, c.tamanho);
                EXPECT_FALSE(Visivel(f, c.favorecido));
                // The payment code belongs to code 16, the DARF. In the other three cases its edit
                // must be hidden.
                EXPECT_EQ(Visivel(f, c.codigoPagamento), std::string(c.codigo) == "16");
            });
        });
    }
}

// On a new row, the switch from a boleto to a TED clears what the boleto left and writes the
// transfer's defaults. A stored row gets the same choice at the end and must keep its values.
TEST_F(Regras, ANewRowSwitchedFromABoletoToATedLosesTheBarCodeAndTakesTheTransferDefaults) {
    struct Caso {
        int banco;
        const char* combo;
        const char* bancoBoleto;
        const char* caixa;
        const char* rotulos[2];
        const char* finalidade;
        const char* servicos[3];   // the service type, its complement and the TED purpose as the lists show them
        const char* listas[3];
    };
    for (const Caso& c : {Caso{41, "cmbBanrisulModalidade", "edtBanrisulBancoFornecedorTT", "edtBanrisulCodBarraTT",
                               {"LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul"}, "3",
                               {"Pagamento de Títulos", "Crédito em Conta", "Pagamento a Fornecedores"},
                               {"cmbBanrisulTipoServico", "cmbBanrisulComplementoServico", "cmbBanrisulFinalidadeTed"}},
                          Caso{637, "cmbSofisaModalidade", "edtSofisaBancoFornecedorTT", "edtSofisaCodBarraTT",
                               {"LblBancoFornSofisa", "LblTipoCodigoBarraSofisa"}, "20",
                               {"Pagamento a Fornecedores", "Crédito em Conta", "Pagamento a Fornecedores"},
                               {"cmbSofisaTipoServico", "cmbSofisaComplementoServico", "cmbSofisaFinalidadeTed"}}}) {
        SCOPED_TRACE(c.banco);
        Nova(c.banco, [&c](UiDriver& u) {
            // This fills the bar-code columns first, partly by parsing and partly by hand, so the
            // nulls checked in the next step can only come from the switch.
            BoletoParaTed(u, c.combo, c.bancoBoleto, c.caixa);
            u.Do("TED", [&c](TCustomForm& f) {
                for (const char* coluna : {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BOLETO",
                                           "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "VALOR_DOCUMENTO",
                                           "ID_TIPO_CODBAR", "TIPO_CONTRIBUINTE"})
                    EXPECT_TRUE(Nulo(f, coluna)) << coluna;
                for (const char* rotulo : c.rotulos) EXPECT_EQ(Legenda(f, rotulo), "") << rotulo;
                // The grid's query holds the fields parsed from the bar code, so it has to be
                // closed together with the columns. Otherwise the screen would still list the old
                // boleto's parts.
                EXPECT_FALSE(E(f).Q_Grid->Active());
                EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), "018");
                EXPECT_EQ(Campo(f, "FINALIDADE_TED"), "5");
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), c.finalidade);
                EXPECT_EQ(Campo(f, "COMP_TIPO_SERVICO"), "01");
                EXPECT_EQ(Campo(f, "INDICATIVO_FORMA_PAGAMENTO"), "01");
                // The lists must show the text that belongs to the codes checked above. The
                // service type differs between the banks: 3 is shown as "Pagamento de Títulos" for
                // Banrisul, and 20 as "Pagamento a Fornecedores" for Sofisa.
                for (int i = 0; i < 3; ++i) EXPECT_EQ(Texto(f, c.listas[i]), c.servicos[i]) << c.listas[i];
            });
        });
    }
    // A stored row is left as it was.
    Guardada(700, 41, "30", [](UiDriver& u) {
        u.Do("stored", [](TCustomForm& f) {
             EXPECT_EQ(Campo(f, "CODIGO_BARRA_BOLETO"), kCodigoItau);
         })
            .SelectItem("cmbBanrisulModalidade", "TED - Outra Titularidade")
            .Do("kept", [](TCustomForm& f) {
                EXPECT_EQ(Campo(f, "CODIGO_BARRA_BOLETO"), kCodigoItau);
                EXPECT_EQ(Campo(f, "FINALIDADE_DOC"), "3");
                EXPECT_EQ(Campo(f, "TIPO_CONTRIBUINTE"), "2");
                EXPECT_EQ(Campo(f, "CODIGO_COMPENSACAO"), "018");
            });
    }, "codigo_barra_boleto = '" + std::string(kCodigoItau) + "', finalidade_doc = 3, tipo_contribuinte = '2'");
}

// ------------------------------------------------------------------ the scripted user

TEST_F(Regras, ADarfEnteredWithItsPaymentCodeFoundByF3AndSavedKeepsWhatTheUserGave) {
    // The script goes from the typed bank to the saved row without writing a column directly, so
    // the result depends on the editor's own handling of choices, keys and the search form.
    UiDriver usuario;
    Editor(usuario)
        .SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .SelectItem("dbFormaLancamentoItau", "DARF NORMAL")
        .Do("DARF panels", [](TCustomForm& f) {
            EXPECT_EQ(Ativa(f, "pgFormaLancItau"), "TabTributoItau");
            // Of the ten panels named, DARF shows five. The year, the payment code and the
            // reference number are among them; the instalment and the revenue panels are not.
            EXPECT_EQ(Mostrados(f, {"pnlDataExercicioItau", "pnlParcelaTributoItau", "pnlReceitaTributoItau",
                                    "pnlValorOutrasEntidadesItau", "pnlIeTributoItau", "pnlDividaAtivaTributoItau",
                                    "pnlHonorarioItau", "pnlCodigoPagamento", "pnlTipoServicoTributoItau",
                                    "pnlNumReferenciaItau"}),
                      (std::vector<std::string>{"pnlDataExercicioItau", "pnlValorOutrasEntidadesItau", "pnlCodigoPagamento",
                                                "pnlTipoServicoTributoItau", "pnlNumReferenciaItau"}));
        })
        .Focus("dbtCodigoPagamentoItau")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("code 2100", [](TCustomForm& f) {
            // Between ExpectForm and the click on B_OK the steps act on the search form that F3
            // opened. The row is found by its code, 2100, and B_OK takes it back to the editor,
            // where the following steps go on.
            ASSERT_TRUE(static_cast<TF_PesquisaGlobal&>(f).Query->Locate("Código", Variant(2100)));
        })
        .Click("B_OK")
        .TypeText("dbeExercicioItau", "31122025")
        .Click("B_Grava");
    Adiciona(usuario);
    EXPECT_TRUE(usuario.Messages().empty()) << usuario.Trail();
    // There is no where clause, because this row is the only one the table should hold. The search
    // was made by code 2100, yet the column keeps the id 31. The payee's name stays on the DARF
    // but the document is cleared, and nvl turns that null into a visible dash.
    EXPECT_EQ(Scalar("select modalidade_pagamento || ' ' || descricao_modalidade || ' ' || id_parametro_pagamento_inss || ' ' "
                     "|| exercicio || ' ' || razao_social_favorecido || ' ' || nvl(cnpj_cpf_favorecido, '-') "
                     "from vorna_fin.titulo_pagar_modalidade"),
              "16 DARF NORMAL 31 31122025 Aços Paulista S/A -");
}

}  // namespace
}  // namespace vorna::test
