<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>fleet</name>
    <message>
        <source>Horas até a manutenção</source>
        <translation>Hours to service</translation>
    </message>
    <message>
        <source>Dias até a manutenção</source>
        <translation>Days to service</translation>
    </message>
    <message>
        <source>Resultado do último teste</source>
        <translation>Last test result</translation>
    </message>
    <message>
        <source>Último teste</source>
        <translation>Last test</translation>
    </message>
    <message>
        <source>Funcionamento de %1 (%2, %3), %4 kWh</source>
        <translation>Run of %1 (%2, %3), %4 kWh</translation>
    </message>
    <message>
        <source>Teste reprovado: %1</source>
        <translation>Test failed: %1</translation>
    </message>
    <message>
        <source>Teste aprovado: %1</source>
        <translation>Test passed: %1</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), gerador em carga após %2</source>
        <translation>Brief mains failure of %1, generator on load after %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1, gerador em carga após %2</source>
        <translation>Mains failure of %1, generator on load after %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), sem transferência</source>
        <translation>Brief mains failure of %1, no transfer</translation>
    </message>
    <message>
        <source>Falta de rede de %1, sem transferência</source>
        <translation>Mains failure of %1, no transfer</translation>
    </message>
    <message>
        <source>Manutenção em %1 h ou %2 dias</source>
        <translation>Service due in %1 h or %2 days</translation>
    </message>
    <message>
        <source>Manutenção em %1 h</source>
        <translation>Service due in %1 h</translation>
    </message>
    <message>
        <source>Tensão do gerador U-N</source>
        <translation>Generator voltage U-N</translation>
    </message>
    <message>
        <source>Tensão do gerador V-N</source>
        <translation>Generator voltage V-N</translation>
    </message>
    <message>
        <source>Tensão do gerador W-N</source>
        <translation>Generator voltage W-N</translation>
    </message>
    <message>
        <source>Tensão do gerador U-V</source>
        <translation>Generator voltage U-V</translation>
    </message>
    <message>
        <source>Tensão do gerador V-W</source>
        <translation>Generator voltage V-W</translation>
    </message>
    <message>
        <source>Tensão do gerador W-U</source>
        <translation>Generator voltage W-U</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Generator frequency</translation>
    </message>
    <message>
        <source>Tensão da rede R-N</source>
        <translation>Mains voltage R-N</translation>
    </message>
    <message>
        <source>Tensão da rede S-N</source>
        <translation>Mains voltage S-N</translation>
    </message>
    <message>
        <source>Tensão da rede T-N</source>
        <translation>Mains voltage T-N</translation>
    </message>
    <message>
        <source>Frequência da rede</source>
        <translation>Mains frequency</translation>
    </message>
    <message>
        <source>Corrente L1</source>
        <translation>Current L1</translation>
    </message>
    <message>
        <source>Corrente L2</source>
        <translation>Current L2</translation>
    </message>
    <message>
        <source>Corrente L3</source>
        <translation>Current L3</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Active power</translation>
    </message>
    <message>
        <source>Potência reativa</source>
        <translation>Reactive power</translation>
    </message>
    <message>
        <source>Potência aparente</source>
        <translation>Apparent power</translation>
    </message>
    <message>
        <source>Fator de potência</source>
        <translation>Power factor</translation>
    </message>
    <message>
        <source>Tensão da bateria</source>
        <translation>Battery voltage</translation>
    </message>
    <message>
        <source>Pressão do óleo</source>
        <translation>Oil pressure</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Water temperature</translation>
    </message>
    <message>
        <source>Rotação do motor</source>
        <translation>Engine speed</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Hour meter</translation>
    </message>
    <message>
        <source>Partidas do motor</source>
        <translation>Engine starts</translation>
    </message>
    <message>
        <source>Código do alarme</source>
        <translation>Alarm code</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Rede normal</source>
        <translation>Mains normal</translation>
    </message>
    <message>
        <source>Gerador normal</source>
        <translation>Generator normal</translation>
    </message>
    <message>
        <source>Rede em carga</source>
        <translation>Mains on load</translation>
    </message>
    <message>
        <source>Gerador em carga</source>
        <translation>Generator on load</translation>
    </message>
    <message>
        <source>Modo desligado</source>
        <translation>Off mode</translation>
    </message>
    <message>
        <source>Modo manual</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>Modo automático</source>
        <translation>Automatic mode</translation>
    </message>
    <message>
        <source>Modo teste</source>
        <translation>Test mode</translation>
    </message>
</context>
</TS>
