// The payment modality editor's tests: a fresh host database with three paying banks, a supplier
// with its bank account (Itaú 341, branch 812-1, account 54321-3, savings), a separate payee
// supplier, and titles of 1.000,00; the payable list and detail of the title built as the payable
// screens build them, the editor opened through the detail under a scripted user.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "frame/frame_fixture.h"
#include "host/HostRoutines.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/UiDriver.h"
#include "support/titulo_pagar_listavel.h"

namespace vorna::test {

class ModalidadeFixture : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
        host::SetUserRights(Conn(), false, false, false);
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) "
             "values (341, 'Itaú', 'CNAB 240', 'S')");
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) "
             "values (237, 'Bradesco', 'CNAB 240', 'S')");
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) "
             "values (41, 'Banrisul', 'CNAB 240', 'S')");
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, codigo_banco, "
             "codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente, tipo_conta, "
             "tipo_chave, chave_pix) values (10, 'Aços Paulista S/A', 'J', '11.222.333/0001-81', 341, '812', '1', "
             "'54321', '3', '2', '03', '11222333000181')");
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, codigo_banco, "
             "codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente) "
             "values (5, 'Favorecido Ltda', 'J', '33.000.167/0001-01', 237, '3456', '7', '98765', '4')");
        Titulo(100, 0);
        Titulo(200, 5);
    }
    void TearDown() override {
        detalhe.reset();
        lista.reset();
        FrameDatabase::TearDown();
    }

    void Titulo(int sequencial, int favorecido) {
        Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
             "numero_titulo, data_emissao, valor, codigo_favorecido) values (" + std::to_string(sequencial) +
             ", 1, 10, 'NF-" + std::to_string(sequencial) + "', to_date('01/03/2025','dd/mm/yyyy'), 1000, " +
             std::to_string(favorecido) + ")");
    }
    // A stored modality row of title 100 paid through `banco` by `modalidade`, with the payee's
    // account and the PIX key and QR code set.
    void Linha(int id, int banco, const std::string& modalidade, int titulo = 100) {
        Exec("insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
             "valor, modalidade_pagamento, codigo_banco_modalidade, codigo_banco_fornecedor, "
             "codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, "
             "digito_conta_fornecedor, tipo_chave, chave_pix, pix_qrcode) values (" + std::to_string(id) + ", " +
             std::to_string(titulo) + ", 1000, '" + modalidade + "', " + std::to_string(banco) +
             ", 237, '3456', '7', '98765', '4', '02', 'PAGAR@EXEMPLO.COM', '00020126PIXQR')");
    }

    // The payable list on the title and its detail with the modality rows, as the screens hold them.
    void AbreTitulo(int sequencial) {
        TitulosPagarListaveis(Conn());
        lista = std::make_unique<TF_Titulo_Pagar>();
        F_Titulo_Pagar = lista.get();
        lista->AbreTitulo(sequencial);
        detalhe = std::make_unique<TF_Titulo_Pagar_Detalhe>();
        F_Titulo_Pagar_Detalhe = detalhe.get();
        detalhe->AbreModalidades();
        // The detail shows a title for change in edit: its modality buttons work on such a title.
        lista->Q_TituloPagar->Edit();
    }
    // "Ad&iciona", or "&Modifica" on the row `id`, on the title; the editor comes up for the
    // script's steps, which must all run.
    void Adiciona(UiDriver& usuario, int titulo = 100) {
        AbreTitulo(titulo);
        detalhe->SpeedButton1->Click();
        Confere(usuario);
    }
    void Modifica(UiDriver& usuario, int id, int titulo = 100) {
        AbreTitulo(titulo);
        ASSERT_TRUE(detalhe->Q_Titulo_Modalidade->Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(id)));
        detalhe->SpeedButton2->Click();
        Confere(usuario);
    }
    // A stored row shown in the editor and looked at; leaving it drops whatever showing changed.
    void MostraLinha(int id, int banco, const std::string& modalidade, const UiDriver::FormAction& confere,
                     const std::string& colunas = "") {
        Linha(id, banco, modalidade);
        if (!colunas.empty())
            Exec("update vorna_fin.titulo_pagar_modalidade set " + colunas +
                 " where id_titulo_pagar_modalidade = " + std::to_string(id));
        UiDriver usuario;
        Editor(usuario).Do("row shown", confere);
        usuario.Click("B_Sair").AnswerRemaining(mbNo);
        Modifica(usuario, id);
    }
    static void Confere(UiDriver& usuario) {
        ASSERT_FALSE(usuario.Failed()) << usuario.Failure();
        EXPECT_EQ(usuario.StepsLeft(), 0) << usuario.Trail();
    }
    static TF_Titulo_Pagar_Detalhe_Modalidade& Editor(TCustomForm& f) {
        return static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
    }
    static std::string Campo(TCustomForm& f, const std::string& coluna) {
        return Editor(f).MainTable->FieldByName(coluna)->AsString();
    }
    // The editor comes up; leaving it without saving drops the row.
    static UiDriver& Editor(UiDriver& usuario) { return usuario.ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade"); }
    static void Sai(UiDriver& usuario) { usuario.Click("B_Sair").AnswerMessage(mbNo); }

    std::string ColunaModalidade(int id, const std::string& coluna) {
        return Scalar("select " + coluna + " from vorna_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = " +
                      std::to_string(id));
    }

    std::unique_ptr<TF_Titulo_Pagar> lista;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe> detalhe;
};

}  // namespace vorna::test
