// The serial bar-code reader of the modality editor on a pseudo-terminal: the workstation's row
// opens the port with its settings and the sixteen lights' labels follow it, no row leaves it
// closed until "&Leitor", a port that is no terminal is reported, each line read goes to the edit
// of the row's bank and payment kind, and one whole row entered with the reader and saved.
#include <poll.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "finance/payables/modalidade_codbar_fixture.h"
#include "frame/U_Funcoes.h"
#include "platform/base/Text.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scoped_settings.h"

namespace vorna::test {
namespace {

constexpr const char* kRotulosLeitor[] = {
    "lblLeitorPagFor",    "lblLeitorHSBC",      "lblLeitorBB",        "lblLeitorReal",
    "lblLeitorUnb",       "lblLeitorCtb",       "lblLeitorItau",      "lblLeitorSantander",
    "lblLeitorSantanderTributo", "lblLeitorBradesco", "lblLeitorBradescoTributo", "lblLeitorSicoob",
    "lblLeitorSicoobTributo", "lblLeitorSofisa", "lblLeitorBanrisul", "lblLeitorSafra"};
// The test of a port that is no terminal hands this text to AnswerMessage. The break between the
// two sentences is a bare carriage return, with no line feed after it.
constexpr const char* kProblemaLeitor =
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros ou "
    "no botão \"Leitor\" desta Tela!";

// The pseudo-terminal plays the reader. A test maps COM7 to pty.slave through ScopedSettings,
// stores the workstation's row with Parametro and only then opens the editor, because the port is
// opened from both while the editor comes up. Bytes written with pty.Send arrive at the editor's
// ComPortLeitor and are handled when messages are processed.
class LeitorCodBar : public CodBarFixture {
protected:
    // The workstation's peripheral row (speed, data bits, stop bits, parity, flow).
    void Parametro(const std::string& porta, const std::string& resto) {
        // The text in resto is pasted in as the last five values, in column order, so its words
        // carry their own quotes: "19200, 8, 1, 'Nenhum', 'Nenhum'". The station name is
        // upper-cased, and the reader type is fixed at 'S'.
        Exec("insert into vorna_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, porta_leitor,"
             " bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor)"
             " values (1, '" + AnsiUpperCase(RetornaNomeEstacao()) + "', 'S', '" + porta + "', " + resto + ")");
    }
    // Waits until the bytes written reach the port, so that the next step delivers them.
    static void EsperaEntrada(const TComPort& porta) {
        // Polling looks at the descriptor without reading from it, so the bytes stay there for the
        // port. A result of 1 means the one descriptor has something to report; 0 is the five
        // seconds running out and -1 an error, and both fail the assertion.
        pollfd fd{porta.Handle(), POLLIN, 0};
        ASSERT_EQ(::poll(&fd, 1, 5000), 1) << "no input reached the port";
    }
    static TComPort& Porta(TCustomForm& f) { return *Editor(f).ComPortLeitor; }
    // Bytes as the reader sends them, a piece at a time, each taken by the port before the next
    // (a pseudo-terminal holds only so much).
    void Envia(TComPort& porta, const std::string& bytes) {
        // Substr shortens the last piece by itself: 100,000 bytes go out as 97 pieces of 1,024 and
        // one of 672. An empty string sends nothing. ProcessMessages has to run inside the loop,
        // or the pieces would pile up in the pseudo-terminal.
        for (size_t i = 0; i < bytes.size(); i += 1024) {
            pty.Send(std::string_view(bytes).substr(i, 1024));
            EsperaEntrada(porta);
            Application.ProcessMessages();
        }
    }
    static std::vector<std::string> Rotulos(TCustomForm& f) {
        std::vector<std::string> out;
        for (const char* r : kRotulosLeitor) out.push_back(Rotulo(f, r));
        return out;
    }
    static std::vector<std::string> Todos(const std::string& texto) {
        return std::vector<std::string>(std::size(kRotulosLeitor), texto);
    }

    // Declared before the settings that map COM7 to it, and freed after the editor (TearDown).
    PseudoTerminal pty;
};

TEST_F(LeitorCodBar, TheWorkstationsRowOpensThePortAndALineReadFillsTheBoxWithoutItsBlanks) {
    // The mapping lasts as long as this object, so it is made before the editor opens and outlives
    // it. The port keeps the name COM7 from the row; the device path appears in the settings
    // alone.
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_codbar"};
    Parametro("COM7", "19200, 8, 1, 'Nenhum', 'Nenhum'");
    Boleto(900, 1, "31", 341, tipoItau);
    const std::string codigo = kCodigoItau;
    EditaBoleto(900, [&](UiDriver& u) {
        u.Do("open with the row's settings",
              [&](TCustomForm& f) {
                  TComPort& p = Porta(f);
                  ASSERT_TRUE(p.Connected());
                  EXPECT_EQ(p.Port, "COM7");
                  EXPECT_EQ(p.BaudRate, 19200);
                  EXPECT_EQ(p.DataBits, 8);
                  EXPECT_EQ(p.StopBits, TStopBits::One);
                  EXPECT_EQ(p.Parity, TParity::None);
                  EXPECT_EQ(p.FlowControl, TFlowControl::None);
                  EXPECT_EQ(Rotulos(f), Todos("Leitor CodBar ativado"));
                  // The code is cut after its 20th digit and sent without a line end. The
                  // remaining digits go out in the next step with trailing blanks and the line
                  // end, so the box can be checked in between, when half a line has been taken.
                  pty.Send("  " + codigo.substr(0, 20));
                  EsperaEntrada(p);
              })
            .Do("half a line: nothing yet",
                [&](TCustomForm& f) {
                    EXPECT_EQ(Texto(f, "edtCodBarBB"), "");
                    pty.Send(codigo.substr(20) + "  \r\n");
                    EsperaEntrada(Porta(f));
                })
            .Do("the line in the box, once and without its blanks", [&](TCustomForm& f) {
                EXPECT_EQ(Texto(f, "edtCodBarBB"), codigo);
                // Placed, not parsed: the box's own Enter or exit does that.
                EXPECT_TRUE(Coluna(f, "CODIGO_BANCO").IsNull());
            });
    });
}

// Line noise, a line without end, a printed typed line, too many digits: only a code of a line
// reaches the box, and nothing else is written.
TEST_F(LeitorCodBar, OnlyTheCodeOfABoundedLineReachesTheBox) {
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_codbar"};
    Parametro("COM7", "9600, 8, 1, 'Nenhum', 'Nenhum'");
    Boleto(906, 1, "31", 341, tipoItau);
    // The array has ten bytes, the null in the middle included and no terminator added, so 4,000
    // bytes are 400 whole rounds. The last noise byte is therefore the carriage return, directly
    // before the code in the first case, and the box must stay empty even so.
    const char ruidos[] = {'\x01', '\x7f', '#', '9', 'a', '\0', ' ', '5', '\x02', '\r'};
    std::string ruido;
    for (int i = 0; i < 4000; ++i) ruido += ruidos[i % sizeof ruidos];
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string caixa;
    };
    // The cases share one open editor and run in this order. The 100,000 sevens leave a line
    // pending, which the line end at the start of the following case closes before its own code is
    // sent. The null byte is built as std::string(1, '\0') because a plain literal would stop at
    // it. The printed line has 47 digits between its dots and blanks.
    const Caso casos[] = {
        {"4,000 bytes of noise in the line", ruido + kCodigoItau + "\r\n", ""},
        {"noise ended by a control byte before the code", std::string("#12\x7f", 4) + std::string(1, '\0') + kCodigoItau + "\r\n",
         kCodigoItau},
        {"a line without end", std::string(100000, '7'), ""},
        {"the line after it", std::string("\r\n") + kCodigoItau + "\r\n", kCodigoItau},
        {"a printed typed line", "34191.57874 65432.110818 25432.130000 7 15000000234568\r\n", kLinhaItau},
        {"49 digits", std::string(49, '1') + "\r\n", ""},
        {"no digits", "  --  \r\n", ""},
    };
    EditaBoleto(906, [&](UiDriver& u) {
        for (const Caso& c : casos)
            u.Do(c.nome, [&](TCustomForm& f) {
                // The box is emptied before each case. Otherwise the code left by one case would
                // hide a wrong write, or a missing one, in the next.
                auto* caixa = Editor(f).Controle<TEdit>("edtCodBarBB");
                caixa->SetText("");
                Envia(Porta(f), c.bytes);
                EXPECT_EQ(caixa->Text(), c.caixa) << c.nome;
                EXPECT_TRUE(Coluna(f, "CODIGO_BANCO").IsNull()) << c.nome;
                EXPECT_TRUE(Porta(f).Connected()) << c.nome;
            });
    });
}

TEST_F(LeitorCodBar, ASpeedOutsideTheListKeepsTheDesignedOne) {
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_codbar"};
    // The speed 57600 is dropped and 9600 stays, yet the other four values of the same row are
    // taken: 7 data bits, 2 stop bits, 'Par' as even parity and 'Hardware' as RTS/CTS. One value
    // that is not accepted does not discard the rest.
    Parametro("COM7", "57600, 7, 2, 'Par', 'Hardware'");
    Boleto(901, 1, "31", 341, tipoItau);
    EditaBoleto(901, [](UiDriver& u) {
        u.Do("9600 kept", [](TCustomForm& f) {
            TComPort& p = Porta(f);
            EXPECT_TRUE(p.Connected());
            EXPECT_EQ(p.BaudRate, 9600);
            EXPECT_EQ(p.DataBits, 7);
            EXPECT_EQ(p.StopBits, TStopBits::Two);
            EXPECT_EQ(p.Parity, TParity::Even);
            EXPECT_EQ(p.FlowControl, TFlowControl::RtsCts);
        });
    });
}

TEST_F(LeitorCodBar, WithoutARowThePortStaysClosedUntilTheUserSetsItUp) {
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_codbar"};
    Boleto(902, 1, "31", 341, tipoItau);
    std::vector<std::string> projetados = Todos("Leitor CodBar");
    projetados[0] = "Leitor CodBar desativado";
    // The driver is declared here, not inside EditaBoleto, so that its dialogs and messages can
    // still be read after the editor has closed.
    UiDriver usuario;
    EditaBoleto(usuario, 902, [&projetados](UiDriver& u) {
        u.Do("closed, the labels as designed",
              [&](TCustomForm& f) {
                  EXPECT_FALSE(Porta(f).Connected());
                  EXPECT_EQ(Porta(f).Port, "COM2");
                  EXPECT_EQ(Rotulos(f), projetados);
              })
            .Click("B_Leitor")
            .AnswerSetupDialog("Port=COM7")
            .Do("open", [](TCustomForm& f) {
                EXPECT_TRUE(Porta(f).Connected());
                EXPECT_EQ(Rotulos(f), Todos("Leitor CodBar ativado"));
            });
    });
    ASSERT_FALSE(usuario.Dialogs().empty());
    EXPECT_EQ(usuario.Dialogs()[0].kind, "Setup");
    // The setup dialog starts from the designed settings, written as Name=Value pairs joined by
    // semicolons. The scripted answer uses the same form and names the port alone.
    EXPECT_EQ(usuario.Dialogs()[0].initial, "Port=COM2;BaudRate=9600;DataBits=8;StopBits=1;Parity=None;FlowControl=Hardware");
    EXPECT_EQ(Mensagens(usuario).find("Problemas"), std::string::npos) << Mensagens(usuario);
}

TEST_F(LeitorCodBar, APortThatIsNoTerminalIsReportedAndTheEditorGoesOn) {
    const std::filesystem::path arquivo = std::filesystem::temp_directory_path() / "leitor_codbar_arquivo.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the editor tries the file as a port. The same text is expected at the end, which shows that
    // nothing was written into the file.
    std::ofstream(arquivo) << "intacto";
    ScopedSettings settings{"[serial]\nCOM7=" + arquivo.string() + "\n", "leitor_codbar"};
    Parametro("COM7", "9600, 8, 1, 'Nenhum', 'Nenhum'");
    Boleto(903, 1, "31", 341, tipoItau);
    UiDriver usuario;
    // Shown while the editor comes up, before its first step.
    usuario.AnswerMessage(mbOK, kProblemaLeitor);
    EditaBoleto(usuario, 903, [](UiDriver& u) {
        // With the reader closed, the box is filled by hand and Enter parses it, giving bank 341.
        // The label keeps its designed text.
        u.SetText("edtCodBarBB", kCodigoItau).PressKey(VK_RETURN).Do("closed, and the editor at work", [](TCustomForm& f) {
            EXPECT_FALSE(Porta(f).Connected());
            EXPECT_EQ(Rotulo(f, "lblLeitorBB"), "Leitor CodBar");
            EXPECT_EQ(Coluna(f, "CODIGO_BANCO").AsString(), "341");
        });
    });
    ASSERT_FALSE(usuario.Messages().empty());
    EXPECT_EQ(usuario.Messages()[0].icon, mtError);
    std::ifstream in(arquivo);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "intacto");
    std::filesystem::remove(arquivo);
}

// The packet handler is called directly, with no sender, so this test needs neither a port nor a
// workstation row. The line is given blanks on both sides, and the edit must hold the code without
// them.
TEST_F(LeitorCodBar, ALineGoesToTheEditOfTheRowsBankAndPaymentKind) {
    struct Caso {
        int banco;
        const char* leiaute;      // of bank 237
        const char* modalidade;
        const char* edit;         // "" : no edit for the bank
    };
    // For bank 237 both the layout and the payment kind decide: kind 11 goes to one edit under
    // CNAB 240 and to ed_Codigo_Barra under CNAB 500, while kind 31 has its own. Bank 104 has no
    // edit, so the message is expected instead.
    const Caso casos[] = {
        {237, "CNAB 240", "11", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {237, "CNAB 240", "31", "edtCodBarBradesco"},
        {237, "CNAB 500", "11", "ed_Codigo_Barra"},
        {33, "CNAB 240", "11", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {41, "CNAB 240", "11", "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
        {1, "CNAB 240", "11", "edtCodBarBB"},
        {422, "CNAB 240", "11", "edtSafraCodBarraTT"},
        {756, "CNAB 240", "30", "EdtCodBarraSicoob"},
        {104, "CNAB 240", "31", ""},
    };
    int id = 910;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + " " + c.modalidade);
        Exec(std::string("update vorna_fin.banco set leiaute_pagfor = '") + c.leiaute + "' where codigo_banco = 237");
        Boleto(++id, c.banco, c.modalidade, 341, 0);
        UiDriver usuario;
        EditaBoleto(usuario, id, [&c](UiDriver& u) {
            u.Do("a line read", [&c](TCustomForm& f) {
                Editor(f).ComDataPacketLeitorPacket(nullptr, "  " + std::string(kConcessionaria) + " ");
                if (*c.edit) {
                    EXPECT_EQ(Texto(f, c.edit), kConcessionaria);
                }
            });
            if (!*c.edit) u.AnswerMessage(mbOK, "Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
        });
        const std::string mensagens = Mensagens(usuario);
        // Both sides are booleans, so this checks two directions: the message must appear for the
        // bank without an edit and must be absent for the others.
        EXPECT_EQ(mensagens.find("Informe o Banco da Modalidade") != std::string::npos, !*c.edit) << mensagens;
    }
}

// A user enters a new row: the paying bank typed, the boleto's bank given, its bar code read by
// the reader and parsed with Enter, the nosso número corrected in the grid, and the row saved.
TEST_F(LeitorCodBar, ANewRowEnteredWithTheReaderIsSavedWithItsParsedAndCorrectedColumns) {
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_codbar"};
    Parametro("COM7", "9600, 8, 1, 'Nenhum', 'Nenhum'");
    // The boleto is of the title's value: a row whose boleto is of another amount is refused.
    Exec("update vorna_fin.titulo_pagar set valor = 2345.68 where sequencial_titulo_pagar = 100");
    UiDriver usuario;
    // The whole script is written first; Adiciona further down opens the editor and plays it.
    Editor(usuario)
        .SetText("DBEdit2", "1")
        .Focus("PageControl1")
        .SelectItem("dbFormaLancamento", "Pagamento de Títulos de outros Bancos")
        .SetText("dbtCodBancoFornBB", "341")
        .Focus("edtCodBarBB")
        .Do("the payee bank's default type; a code read",
            [this](TCustomForm& f) {
                EXPECT_TRUE(Editor(f).Controle<TTabSheet>("TabBrasil")->TabVisible);
                // The bar-code type follows the payee's bank 341, typed two steps earlier, and not
                // the paying bank 1.
                EXPECT_EQ(Coluna(f, "ID_TIPO_CODBAR").AsInteger(), tipoItau);
                EXPECT_EQ(Rotulo(f, "lblTipoCodBarBB"), "Boleto FEBRABAN");
                pty.Send(std::string(kCodigoItau) + "\r\n");
                EsperaEntrada(Porta(f));
            })
        .Do("read", [](TCustomForm& f) { EXPECT_EQ(Texto(f, "edtCodBarBB"), kCodigoItau); })
        .Focus("edtCodBarBB")
        .PressKey(VK_RETURN)
        .SelectRow("grdCamposBoletoBB", 8)
        .SetText("dbeCampoBoletoBB", "11112222")
        .Click("B_Grava");
    Adiciona(usuario);
    EXPECT_EQ(Scalar("select codigo_banco_modalidade || '|' || modalidade_pagamento || '|' || codigo_banco_fornecedor || '|' ||"
                     " id_tipo_codbar from vorna_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 100"),
              "1|31|341|" + std::to_string(tipoItau));
    // The first columns come from the code read: bank 341, currency 9, check digit 7, factor 1500,
    // amount 2345,68, carteira 157. The nosso número is the one typed in the grid. The campo livre
    // still holds the digits read, 87654321 right after 157, so the correction changes its own
    // column and does not rebuild the bar code's.
    EXPECT_EQ(Scalar("select codigo_banco || '|' || moeda || '|' || digito_codigo_barra || '|' || fator_vencimento || '|' ||"
                     " valor_documento || '|' || carteira || '|' || nosso_numero || '|' || campo_livre"
                     " from vorna_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 100"),
              "341|9|7|1500|2345,68|157|11112222|1578765432110812543213000");
    EXPECT_TRUE(usuario.Messages().empty()) << Mensagens(usuario);
}

}  // namespace
}  // namespace vorna::test
