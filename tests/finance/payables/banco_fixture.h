// The bank register's tests: a fresh host database with four banks, a branch and an account for
// three of them, the library attached, every right granted; the register opened as its callers
// open it (AbreCadastroBancos) under a scripted user whose first steps are given by each test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/payables/U_Banco.h"
#include "finance/payables/U_Banco_Detalhe.h"
#include "frame/frame_fixture.h"
#include "host/HostRoutines.h"
#include "platform/base/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Value.h"
#include "platform/db/Query.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna::test {

class BancoFixture : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Prepara();
    }
    // The data and the library on the connection the fixture holds.
    void Prepara() {
        Attach();
        host::SetUserRights(Conn(), false, false, false);
        Exec("insert into VORNA_FIN.BANCO (CODIGO_BANCO, NOME) values (1, 'Banco do Brasil')");
        Exec("insert into VORNA_FIN.BANCO (CODIGO_BANCO, NOME) values (104, 'Caixa')");
        Exec("insert into VORNA_FIN.BANCO (CODIGO_BANCO, NOME) values (237, 'Bradesco')");
        Exec("insert into VORNA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE) values (341, 'Itaú', 'www.itau.com.br')");
        for (const char* agencia : {"(10, 341, '1500')", "(20, 237, '2000')", "(30, 104, '3000')"})
            Exec(std::string("insert into VORNA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) values ") + agencia);
        for (const char* conta : {"(100, 10, '4567')", "(200, 20, '8910')", "(300, 30, '1112')"})
            Exec(std::string("insert into VORNA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA) values ") + conta);
    }

    // Opens the register; the driver's steps run on the list first. Fails the test when the
    // script and the screens disagree or steps are left.
    void AbreCadastro(UiDriver& usuario) {
        AbreCadastroBancos();
        ASSERT_FALSE(usuario.Failed()) << usuario.Failure();
        EXPECT_EQ(usuario.StepsLeft(), 0) << usuario.Trail();
        EXPECT_EQ(F_Banco, nullptr);
    }
    // List steps: the bank's row made current and "Altera" clicked (the detail comes up).
    static UiDriver& AlteraBanco(UiDriver& usuario, int banco) {
        return usuario.ExpectForm("F_Banco")
            .Do("banco " + std::to_string(banco),
                [banco](TCustomForm& f) { ASSERT_TRUE(static_cast<TF_Banco&>(f).Q_Banco->Locate("CODIGO_BANCO", Variant(banco))); })
            .Click("B_Altera")
            .ExpectForm("F_Banco_Detalhe");
    }
    static TF_Banco_Detalhe& Detalhe(TCustomForm& f) { return static_cast<TF_Banco_Detalhe&>(f); }
    std::string Banco(int codigo, const std::string& coluna) {
        return Scalar("select " + coluna + " from VORNA_FIN.BANCO where CODIGO_BANCO = " + std::to_string(codigo));
    }
    int Conta(const std::string& sql) { return std::stoi(Scalar("select count(*) from " + sql)); }
    // A column of every row of an open query (the first row current again afterwards).
    static std::vector<std::string> Coluna(TQuery& q, int coluna) {
        std::vector<std::string> out;
        for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields()[coluna]->AsString());
        q.First();
        return out;
    }
    // The first column of every row, joined by blanks.
    std::string Linhas(const std::string& sql) {
        auto st = Conn().Prepare(sql);
        std::string out;
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            out += (out.empty() ? "" : " ") + (v.IsNull() ? std::string("<null>") : v.AsText());
        }
        return out;
    }
};

}  // namespace vorna::test
