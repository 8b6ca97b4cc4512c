<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>fleet</name>
    <message>
        <source>Horas até a manutenção</source>
        <translation>Horas hasta el mantenimiento</translation>
    </message>
    <message>
        <source>Dias até a manutenção</source>
        <translation>Días hasta el mantenimiento</translation>
    </message>
    <message>
        <source>Resultado do último teste</source>
        <translation>Resultado de la última prueba</translation>
    </message>
    <message>
        <source>Último teste</source>
        <translation>Última prueba</translation>
    </message>
    <message>
        <source>Funcionamento de %1 (%2, %3), %4 kWh</source>
        <translation>Funcionamiento de %1 (%2, %3), %4 kWh</translation>
    </message>
    <message>
        <source>Teste reprovado: %1</source>
        <translation>Prueba fallida: %1</translation>
    </message>
    <message>
        <source>Teste aprovado: %1</source>
        <translation>Prueba aprobada: %1</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), gerador em carga após %2</source>
        <translation>Falla breve de red de %1, generador en carga tras %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1, gerador em carga após %2</source>
        <translation>Falla de red de %1, generador en carga tras %2</translation>
    </message>
    <message>
        <source>Falta de rede de %1 (breve), sem transferência</source>
        <translation>Falla breve de red de %1, sin transferencia</translation>
    </message>
    <message>
        <source>Falta de rede de %1, sem transferência</source>
        <translation>Falla de red de %1, sin transferencia</translation>
    </message>
    <message>
        <source>Manutenção em %1 h ou %2 dias</source>
        <translation>Mantenimiento en %1 h o %2 días</translation>
    </message>
    <message>
        <source>Manutenção em %1 h</source>
        <translation>Mantenimiento en %1 h</translation>
    </message>
    <message>
        <source>Tensão do gerador U-N</source>
        <translation>Tensión del generador U-N</translation>
    </message>
    <message>
        <source>Tensão do gerador V-N</source>
        <translation>Tensión del generador V-N</translation>
    </message>
    <message>
        <source>Tensão do gerador W-N</source>
        <translation>Tensión del generador W-N</translation>
    </message>
    <message>
        <source>Tensão do gerador U-V</source>
        <translation>Tensión del generador U-V</translation>
    </message>
    <message>
        <source>Tensão do gerador V-W</source>
        <translation>Tensión del generador V-W</translation>
    </message>
    <message>
        <source>Tensão do gerador W-U</source>
        <translation>Tensión del generador W-U</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Frecuencia del generador</translation>
    </message>
    <message>
        <source>Tensão da rede R-N</source>
        <translation>Tensión de red R-N</translation>
    </message>
    <message>
        <source>Tensão da rede S-N</source>
        <translation>Tensión de red S-N</translation>
    </message>
    <message>
        <source>Tensão da rede T-N</source>
        <translation>Tensión de red T-N</translation>
    </message>
    <message>
        <source>Frequência da rede</source>
        <translation>Frecuencia de red</translation>
    </message>
    <message>
        <source>Corrente L1</source>
        <translation>Corriente L1</translation>
    </message>
    <message>
        <source>Corrente L2</source>
        <translation>Corriente L2</translation>
    </message>
    <message>
        <source>Corrente L3</source>
        <translation>Corriente L3</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Potencia activa</translation>
    </message>
    <message>
        <source>Potência reativa</source>
        <translation>Potencia reactiva</translation>
    </message>
    <message>
        <source>Potência aparente</source>
        <translation>Potencia aparente</translation>
    </message>
    <message>
        <source>Fator de potência</source>
        <translation>Factor de potencia</translation>
    </message>
    <message>
        <source>Tensão da bateria</source>
        <translation>Tensión de batería</translation>
    </message>
    <message>
        <source>Pressão do óleo</source>
        <translation>Presión de aceite</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Temperatura del agua</translation>
    </message>
    <message>
        <source>Rotação do motor</source>
        <translation>Velocidad del motor</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Horómetro</translation>
    </message>
    <message>
        <source>Partidas do motor</source>
        <translation>Arranques del motor</translation>
    </message>
    <message>
        <source>Código do alarme</source>
        <translation>Código de alarma</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Rede normal</source>
        <translation>Red normal</translation>
    </message>
    <message>
        <source>Gerador normal</source>
        <translation>Generador normal</translation>
    </message>
    <message>
        <source>Rede em carga</source>
        <translation>Red en carga</translation>
    </message>
    <message>
        <source>Gerador em carga</source>
        <translation>Generador en carga</translation>
    </message>
    <message>
        <source>Modo desligado</source>
        <translation>Modo apagado</translation>
    </message>
    <message>
        <source>Modo manual</source>
        <translation>Modo manual</translation>
    </message>
    <message>
        <source>Modo automático</source>
        <translation>Modo automático</translation>
    </message>
    <message>
        <source>Modo teste</source>
        <translation>Modo prueba</translation>
    </message>
</context>
</TS>
