// Bar codes in the modality editor's tests: the modality fixture with every paying bank of a
// bar-code page (Bradesco on its CNAB 240 layout), Itaú's "Boleto FEBRABAN" (its default type)
// with the boleto's wallet and nosso número added to both layouts, a second Itaú type, Bradesco's
// default type, and the codes below, whose check digits were worked out by hand.
#pragma once
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "finance/payables/modalidade_fixture.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "support/codbar_fixture.h"

namespace vorna::test {

// An Itaú boleto of 2.345,68, wallet 157, nosso número 87654321: its bar code and typed line.
constexpr const char* kCodigoItau = "34197150000002345681578765432110812543213000";
constexpr const char* kLinhaItau = "34191578746543211081825432130000715000000234568";
// A utility bill of 187,43 due 20/03/2026 (modulo 10), its blocks, and a tribute of 1.234,56 due
// 18/05/2026 (modulo 11).
constexpr const char* kConcessionaria = "82680000001874301232026032000045678912300002";
constexpr const char* kBlocosConcessionaria[] = {"826800000018", "874301232029", "603200004563", "789123000026"};
constexpr const char* kTributo = "85850000012345600642026051800000000123456781";

class CodBarFixture : public ModalidadeFixture {
protected:
    void SetUp() override {
        ModalidadeFixture::SetUp();
        for (const char* banco : {"(1, 'Banco do Brasil')", "(33, 'Santander')", "(399, 'HSBC')", "(422, 'Safra')",
                                  "(637, 'Sofisa')", "(745, 'Citibank')", "(756, 'Sicoob')", "(104, 'Caixa')"})
            Exec(std::string("insert into vorna_fin.banco (codigo_banco, nome) values ") + banco);
        Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', remessa_pagamento_eletronico = 'S'");
        TLayoutCodBar itau = BoletoFebraban();
        itau.campos.push_back({0, 7, "CARTEIRA", 20, 3, "Carteira"});
        itau.campos.push_back({0, 8, "NOSSO_NUMERO", 23, 8, "Nosso Número"});
        itau.campos.push_back({1, 9, "CARTEIRA", 5, 3, "Carteira"});
        itau.campos.push_back({1, 10, "NOSSO_NUMERO", 8, 2, "Nosso Número"});
        itau.campos.push_back({1, 11, "NOSSO_NUMERO", 11, 6, "Nosso Número"});
        tipoItau = InsereTipoCodBar(Conn(), itau);
        outroTipoItau = InsereTipoCodBar(Conn(), {341, "Só o Valor", false, {{0, 1, "VALOR_DOCUMENTO", 10, 10, "Valor"}}});
        tipoBradesco = InsereTipoCodBar(Conn(), {237, "Boleto Bradesco", true, {{0, 1, "CODIGO_BANCO", 1, 3, "Banco"}}});
    }

    // A stored row of title 100 paid by `banco` through `modalidade`, for a boleto of the payee bank
    // `fornecedor` (0: none) read with `tipo` (0: none).
    void Boleto(int id, int banco, const std::string& modalidade, int fornecedor, long long tipo) {
        Exec("insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
             "valor, modalidade_pagamento, codigo_banco_modalidade, codigo_banco_fornecedor, id_tipo_codbar) values (" +
             std::to_string(id) + ", 100, 1000, '" + modalidade + "', " + std::to_string(banco) + ", " +
             (fornecedor ? std::to_string(fornecedor) : "null") + ", " + (tipo ? std::to_string(tipo) : "null") + ")");
    }
    // The stored row `id` shown for editing with the user's steps, under the caller's driver when
    // the test looks at what was shown; leaving drops what the steps changed.
    template <class Passos>
    void EditaBoleto(UiDriver& usuario, int id, Passos passos) {
        passos(Editor(usuario).Do("the boleto page", MostraPaginaBoleto));
        usuario.Click("B_Sair").AnswerRemaining(mbNo);
        Modifica(usuario, id);
    }
    template <class Passos>
    void EditaBoleto(int id, Passos passos) {
        UiDriver usuario;
        EditaBoleto(usuario, id, passos);
    }

    // The bank's boleto page shown whatever the row's code, unless the row shows its utility and
    // tribute bar-code page: these tests look at the box and its parse, and the rules of a code
    // may hide the page.
    static void MostraPaginaBoleto(TCustomForm& f) {
        TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
        const int banco = e.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger();
        if (const modalidade::TControlesTributo* t = modalidade::ControlesTributoDoBanco(banco)) {
            auto* tributo = e.Controle<TTabSheet>(t->aba);
            if (tributo->PageControl()->ActivePage() == tributo) return;
        }
        AtivaPaginaBoleto(f);
    }
    // The paying bank is left first, as its exit applies the rules again.
    static void AtivaPaginaBoleto(TCustomForm& f) {
        TF_Titulo_Pagar_Detalhe_Modalidade& e = Editor(f);
        if (f.ActiveControl() && f.ActiveControl()->Name() == "DBEdit2") e.PageControl1->SetFocus();
        const modalidade::TControlesBoleto* c = modalidade::ControlesBoletoDoBanco(
            e.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), e.leiaute_pagfor);
        if (!c) return;
        auto* aba = e.Controle<TTabSheet>(c->aba);
        aba->TabVisible = true;
        aba->PageControl()->SetVisible(true);
        aba->PageControl()->SetActivePage(aba);
    }
    static TField& Coluna(TCustomForm& f, const std::string& coluna) { return *Editor(f).MainTable->FieldByName(coluna); }
    static std::string Texto(TCustomForm& f, const std::string& controle) {
        return Editor(f).Controle<TControl>(controle)->Text();
    }
    static std::string Rotulo(TCustomForm& f, const std::string& rotulo) {
        return Editor(f).Controle<TLabel>(rotulo)->Caption();
    }
    // The field grid's rows as "description=value=column", in its order; the grid is left where it was.
    static std::vector<std::string> Grade(TCustomForm& f) {
        TQuery& g = *Editor(f).Q_Grid;
        std::vector<std::string> out;
        if (!g.Active()) return out;
        const int atual = g.RecNo();
        for (int i = 1; i <= g.RecordCount(); ++i)
            g.PeekRecord(i, [&] {
                out.push_back(g.FieldByName("DESCRICAO_CAMPO")->AsString() + "=" + g.FieldByName("VALOR_CAMPO")->AsString() +
                              "=" + g.FieldByName("NOME_CAMPO")->AsString());
            });
        EXPECT_EQ(g.RecNo(), atual);
        return out;
    }
    static std::string Mensagens(const UiDriver& usuario) {
        std::string out;
        for (const MessageRecord& m : usuario.Messages()) out += m.text + "\n";
        return out;
    }

    long long tipoItau = 0, outroTipoItau = 0, tipoBradesco = 0;
};

}  // namespace vorna::test
