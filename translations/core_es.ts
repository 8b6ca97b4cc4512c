<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>common</name>
    <message>
        <source>permissão negada; inclua seu usuário no grupo dialout (sudo usermod -aG dialout $USER) e entre de novo na sessão</source>
        <translation>permiso denegado; agregue su usuario al grupo dialout (sudo usermod -aG dialout $USER) e inicie sesión de nuevo</translation>
    </message>
    <message>
        <source>porta inexistente; confira o nome e se o adaptador está conectado</source>
        <translation>puerto inexistente; verifique el nombre y que el adaptador esté conectado</translation>
    </message>
    <message>
        <source>não é uma porta serial</source>
        <translation>no es un puerto serie</translation>
    </message>
    <message>
        <source>não há hardware por trás deste nome de porta</source>
        <translation>no hay hardware detrás de este nombre de puerto</translation>
    </message>
    <message>
        <source>erro no dispositivo; desconecte o adaptador e conecte-o de novo</source>
        <translation>error en el dispositivo; desconecte el adaptador y vuelva a conectarlo</translation>
    </message>
    <message>
        <source>uma pasta, não uma porta serial</source>
        <translation>una carpeta, no un puerto serie</translation>
    </message>
    <message>
        <source>porta em uso por outro programa; feche esse programa e tente de novo</source>
        <translation>puerto en uso por otro programa; cierre ese programa e intente de nuevo</translation>
    </message>
    <message>
        <source>porta em uso por %1 (pid %2); feche esse programa e tente de novo</source>
        <translation>puerto en uso por %1 (pid %2); cierre ese programa e intente de nuevo</translation>
    </message>
    <message>
        <source>outro programa</source>
        <translation>otro programa</translation>
    </message>
    <message>
        <source>erro %1 (%2)</source>
        <translation>error %1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>(porta sem nome)</source>
        <translation>(puerto sin nombre)</translation>
    </message>
    <message>
        <source>operação não permitida</source>
        <translation>operación no permitida</translation>
    </message>
    <message>
        <source>arquivo ou dispositivo inexistente</source>
        <translation>archivo o dispositivo inexistente</translation>
    </message>
    <message>
        <source>chamada interrompida</source>
        <translation>llamada interrumpida</translation>
    </message>
    <message>
        <source>erro de entrada/saída no dispositivo</source>
        <translation>error de entrada/salida en el dispositivo</translation>
    </message>
    <message>
        <source>o dispositivo não existe mais</source>
        <translation>el dispositivo ya no existe</translation>
    </message>
    <message>
        <source>descritor de arquivo inválido</source>
        <translation>descriptor de archivo no válido</translation>
    </message>
    <message>
        <source>recurso temporariamente indisponível</source>
        <translation>recurso temporalmente no disponible</translation>
    </message>
    <message>
        <source>memória insuficiente</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>permissão negada</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>dispositivo ocupado por outro programa</source>
        <translation>dispositivo ocupado por otro programa</translation>
    </message>
    <message>
        <source>dispositivo ausente</source>
        <translation>dispositivo ausente</translation>
    </message>
    <message>
        <source>não é uma pasta</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>é uma pasta, não um arquivo</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>argumento inválido</source>
        <translation>argumento no válido</translation>
    </message>
    <message>
        <source>arquivos abertos demais no sistema</source>
        <translation>demasiados archivos abiertos en el sistema</translation>
    </message>
    <message>
        <source>arquivos abertos demais neste programa</source>
        <translation>demasiados archivos abiertos en este programa</translation>
    </message>
    <message>
        <source>arquivo grande demais</source>
        <translation>archivo demasiado grande</translation>
    </message>
    <message>
        <source>sem espaço no dispositivo</source>
        <translation>sin espacio en el dispositivo</translation>
    </message>
    <message>
        <source>sistema de arquivos somente leitura</source>
        <translation>sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>a outra ponta fechou a linha</source>
        <translation>el otro extremo cerró la línea</translation>
    </message>
    <message>
        <source>tempo esgotado</source>
        <translation>tiempo agotado</translation>
    </message>
    <message>
        <source>conexão reiniciada pela outra ponta</source>
        <translation>conexión restablecida por el otro extremo</translation>
    </message>
    <message>
        <source>nome de arquivo longo demais</source>
        <translation>nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <source>erro do sistema número %1</source>
        <translation>error del sistema número %1</translation>
    </message>
</context>
<context>
    <name>cycle</name>
    <message>
        <source>Configurações Modbus</source>
        <translation>Configuración Modbus</translation>
    </message>
    <message>
        <source>Conexão Modbus</source>
        <translation>Conexión Modbus</translation>
    </message>
    <message>
        <source>Porta selecionada não pode ser aberta.</source>
        <translation>No se puede abrir el puerto seleccionado.</translation>
    </message>
</context>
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
<context>
    <name>history</name>
    <message>
        <source>Alarme</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Alarme normalizado</source>
        <translation>Alarma normalizada</translation>
    </message>
    <message>
        <source>Falha da rede</source>
        <translation>Falla de red</translation>
    </message>
    <message>
        <source>Retorno da rede</source>
        <translation>Retorno de red</translation>
    </message>
    <message>
        <source>Gerador em carga</source>
        <translation>Generador en carga</translation>
    </message>
    <message>
        <source>Gerador fora de carga</source>
        <translation>Generador fuera de carga</translation>
    </message>
    <message>
        <source>Motor em funcionamento</source>
        <translation>Motor en marcha</translation>
    </message>
    <message>
        <source>Motor parado</source>
        <translation>Motor detenido</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Sem resposta do controlador</source>
        <translation>Sin respuesta del controlador</translation>
    </message>
    <message>
        <source>Controlador respondendo</source>
        <translation>Controlador respondiendo</translation>
    </message>
    <message>
        <source>Alarmes</source>
        <translation>Alarmas</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Gerador</source>
        <translation>Generador</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Modo de operação</source>
        <translation>Modo de operación</translation>
    </message>
    <message>
        <source>Comunicação</source>
        <translation>Comunicación</translation>
    </message>
    <message>
        <source>Desligado</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Teste</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Modo: %1 → %2</source>
        <translation>Modo: %1 → %2</translation>
    </message>
    <message>
        <source>Alarme %1</source>
        <translation>Alarma %1</translation>
    </message>
    <message>
        <source>Alarme normalizado %1</source>
        <translation>Alarma normalizada %1</translation>
    </message>
    <message>
        <source>Tensão U-N</source>
        <translation>Tensión U-N</translation>
    </message>
    <message>
        <source>Tensão V-N</source>
        <translation>Tensión V-N</translation>
    </message>
    <message>
        <source>Tensão W-N</source>
        <translation>Tensión W-N</translation>
    </message>
    <message>
        <source>Tensão U-V</source>
        <translation>Tensión U-V</translation>
    </message>
    <message>
        <source>Tensão V-W</source>
        <translation>Tensión V-W</translation>
    </message>
    <message>
        <source>Tensão W-U</source>
        <translation>Tensión W-U</translation>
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
        <source>Fator de potência</source>
        <translation>Factor de potencia</translation>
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
        <source>Tensão da rede R-S</source>
        <translation>Tensión de red R-S</translation>
    </message>
    <message>
        <source>Tensão da rede S-T</source>
        <translation>Tensión de red S-T</translation>
    </message>
    <message>
        <source>Tensão da rede T-R</source>
        <translation>Tensión de red T-R</translation>
    </message>
    <message>
        <source>Frequência da rede</source>
        <translation>Frecuencia de red</translation>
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
        <source>Rotação</source>
        <translation>Velocidad del motor</translation>
    </message>
</context>
<context>
    <name>keypad</name>
    <message>
        <source>Em caso de falhas, o primeiro click desativa o alame sonoro e o segundo click cancela o aviso e rearma o comando</source>
        <translation>En caso de fallas, el primer clic apaga la alarma sonora y el segundo clic cancela el aviso y rearma el mando</translation>
    </message>
    <message>
        <source>Altera modo de funcionamento do Grupo Gerador</source>
        <translation>Cambia el modo de funcionamiento del grupo electrógeno</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Parada</translation>
    </message>
    <message>
        <source>Partida Manual do Gerador</source>
        <translation>Arranque manual del generador</translation>
    </message>
    <message>
        <source>Partida</source>
        <translation>Arranque</translation>
    </message>
    <message>
        <source>Parada Manual do Gerador</source>
        <translation>Parada manual del generador</translation>
    </message>
    <message>
        <source>Grupo I/0</source>
        <translation>Grupo I/0</translation>
    </message>
    <message>
        <source>Liga a chave de carga da rede</source>
        <translation>Cierra la llave de carga de la red</translation>
    </message>
    <message>
        <source>Rede I/0</source>
        <translation>Red I/0</translation>
    </message>
    <message>
        <source>Desliga a chave que estiver em carga</source>
        <translation>Abre la llave que esté en carga</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>Liga a chave de carga do gerador</source>
        <translation>Cierra la llave de carga del generador</translation>
    </message>
    <message>
        <source>Rearme</source>
        <translation>Rearme</translation>
    </message>
</context>
<context>
    <name>line</name>
    <message>
        <source>endereço provavelmente duplicado</source>
        <translation>dirección probablemente duplicada</translation>
    </message>
    <message>
        <source>outro dispositivo Modbus</source>
        <translation>otro dispositivo Modbus</translation>
    </message>
    <message>
        <source>respostas ilegíveis</source>
        <translation>respuestas ilegibles</translation>
    </message>
</context>
<context>
    <name>linewatch</name>
    <message>
        <source>Gerador no endereço %1</source>
        <translation>Generador en la dirección %1</translation>
    </message>
    <message>
        <source>%1: alarme</source>
        <translation>%1: alarma</translation>
    </message>
    <message>
        <source>Alarme %1</source>
        <translation>Alarma %1</translation>
    </message>
    <message>
        <source>%1: sem resposta</source>
        <translation>%1: sin respuesta</translation>
    </message>
    <message>
        <source>O controlador no endereço %1 não responde.</source>
        <translation>El controlador en la dirección %1 no responde.</translation>
    </message>
    <message>
        <source>%1: falha da rede</source>
        <translation>%1: falla de red</translation>
    </message>
    <message>
        <source>A rede está fora há mais de 10 s.</source>
        <translation>La red lleva más de 10 s caída.</translation>
    </message>
    <message>
        <source>função ilegal</source>
        <translation>función ilegal</translation>
    </message>
    <message>
        <source>endereço ilegal</source>
        <translation>dirección ilegal</translation>
    </message>
    <message>
        <source>valor ilegal</source>
        <translation>valor ilegal</translation>
    </message>
    <message>
        <source>falha no controlador</source>
        <translation>falla del controlador</translation>
    </message>
    <message>
        <source>controlador ocupado</source>
        <translation>controlador ocupado</translation>
    </message>
    <message>
        <source>código desconhecido</source>
        <translation>código desconocido</translation>
    </message>
    <message>
        <source>pedido</source>
        <translation>solicitud</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>CRC inválido</source>
        <translation>CRC inválido</translation>
    </message>
    <message>
        <source>sem resposta</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>exceção</source>
        <translation>excepción</translation>
    </message>
    <message>
        <source>para outra unidade</source>
        <translation>para otra unidad</translation>
    </message>
    <message>
        <source>inválido</source>
        <translation>inválido</translation>
    </message>
    <message>
        <source>exceção %1</source>
        <translation>excepción %1</translation>
    </message>
    <message>
        <source>LRC inválido</source>
        <translation>LRC inválido</translation>
    </message>
    <message>
        <source>Enviado</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Recebido</source>
        <translation>Recibido</translation>
    </message>
    <message>
        <source>nada voltou no tempo de espera</source>
        <translation>nada volvió en el tiempo de espera</translation>
    </message>
    <message>
        <source>%1 bytes com soma de verificação errada</source>
        <translation>%1 bytes con suma de verificación errónea</translation>
    </message>
    <message>
        <source>resposta da unidade %1, pedida a %2</source>
        <translation>respuesta de la unidad %1, pedida a la %2</translation>
    </message>
    <message>
        <source>exceção %1: %2</source>
        <translation>excepción %1: %2</translation>
    </message>
    <message>
        <source>%1 bytes que não formam resposta</source>
        <translation>%1 bytes que no forman respuesta</translation>
    </message>
    <message>
        <source>ler %1 registro desde %2</source>
        <translation>leer %1 registro desde %2</translation>
    </message>
    <message>
        <source>ler %1 registros desde %2</source>
        <translation>leer %1 registros desde %2</translation>
    </message>
    <message>
        <source>escrever %1 em %2</source>
        <translation>escribir %1 en %2</translation>
    </message>
    <message>
        <source>escrever %1 registro desde %2</source>
        <translation>escribir %1 registro desde %2</translation>
    </message>
    <message>
        <source>escrever %1 registros desde %2</source>
        <translation>escribir %1 registros desde %2</translation>
    </message>
    <message>
        <source>função %1</source>
        <translation>función %1</translation>
    </message>
    <message>
        <source>%1 registro lido</source>
        <translation>%1 registro leído</translation>
    </message>
    <message>
        <source>%1 registros lidos</source>
        <translation>%1 registros leídos</translation>
    </message>
    <message>
        <source>%1 escrito em %2</source>
        <translation>%1 escrito en %2</translation>
    </message>
    <message>
        <source>%1 registro escrito desde %2</source>
        <translation>%1 registro escrito desde %2</translation>
    </message>
    <message>
        <source>%1 registros escritos desde %2</source>
        <translation>%1 registros escritos desde %2</translation>
    </message>
    <message>
        <source>respondendo</source>
        <translation>respondiendo</translation>
    </message>
    <message>
        <source>falhando</source>
        <translation>fallando</translation>
    </message>
    <message>
        <source>perdido</source>
        <translation>perdido</translation>
    </message>
    <message>
        <source>sem dados</source>
        <translation>sin datos</translation>
    </message>
    <message>
        <source>sem resposta %1, inválidas %2, exceções %3</source>
        <translation>sin respuesta %1, inválidas %2, excepciones %3</translation>
    </message>
    <message>
        <source>sem resposta %1, inválidas %2, exceções %3 (%4)</source>
        <translation>sin respuesta %1, inválidas %2, excepciones %3 (%4)</translation>
    </message>
    <message>
        <source>fora de linha</source>
        <translation>fuera de línea</translation>
    </message>
</context>
<context>
    <name>loader</name>
    <message>
        <source>O arquivo tem %1 bytes; o equipamento aceita no máximo %2.</source>
        <translation>El archivo tiene %1 bytes; el equipo acepta como máximo %2.</translation>
    </message>
    <message>
        <source>O arquivo tem %1 bytes; uma imagem tem no mínimo %2 bytes e termina com o nome do processador.</source>
        <translation>El archivo tiene %1 bytes; una imagen tiene como mínimo %2 bytes y termina con el nombre del procesador.</translation>
    </message>
    <message>
        <source>Desconhecido</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Transferência interrompida em %1 %.</source>
        <translation>Transferencia interrumpida en %1 %.</translation>
    </message>
    <message>
        <source>O software que você está tentando transferir não é compativel com o microprocessador instalado no equipamento. <byte value="xd"/>Consulte a Qor sobre como proceder para adquirir o programa correto.</source>
        <translation>El software que intenta transferir no es compatible con el microprocesador instalado en el equipo. <byte value="xd"/>Consulte a Qor cómo adquirir el programa correcto.</translation>
    </message>
    <message>
        <source>Nenhuma imagem de firmware carregada. Escolha primeiro o arquivo em Arquivo &gt; Abrir; nada foi enviado ao equipamento.</source>
        <translation>No hay ninguna imagen de firmware cargada. Elija primero el archivo en Archivo &gt; Abrir; no se envió nada al equipo.</translation>
    </message>
</context>
<context>
    <name>modbus</name>
    <message>
        <source>uma porta de rede leva quadros RTU a servidores; o modo ASCII e o modo servidor precisam de uma linha serial</source>
        <translation>un puerto de red lleva tramas RTU a servidores; el modo ASCII y el modo servidor necesitan una línea serie</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>falta el &apos;]&apos; de la dirección IPv6</translation>
    </message>
    <message>
        <source>falta &apos;:PORTA&apos; depois do endereço IPv6</source>
        <translation>falta &apos;:PUERTO&apos; después de la dirección IPv6</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo tcp://[::1]:502</source>
        <translation>una dirección IPv6 va entre corchetes, por ejemplo tcp://[::1]:502</translation>
    </message>
    <message>
        <source>falta o nome da máquina</source>
        <translation>falta el nombre de host</translation>
    </message>
    <message>
        <source>um gateway RTU sobre TCP precisa da sua porta, por exemplo rtu+tcp://HOST:4001</source>
        <translation>un gateway RTU sobre TCP necesita su puerto, por ejemplo rtu+tcp://HOST:4001</translation>
    </message>
    <message>
        <source>a porta deve ser um número de 1 a 65535</source>
        <translation>el puerto debe ser un número de 1 a 65535</translation>
    </message>
</context>
<context>
    <name>netport</name>
    <message>
        <source>velocidade</source>
        <translation>velocidad</translation>
    </message>
    <message>
        <source>bits de dados</source>
        <translation>bits de datos</translation>
    </message>
    <message>
        <source>paridade</source>
        <translation>paridad</translation>
    </message>
    <message>
        <source>bits de parada</source>
        <translation>bits de parada</translation>
    </message>
    <message>
        <source>controle de fluxo</source>
        <translation>control de flujo</translation>
    </message>
    <message>
        <source>código %1</source>
        <translation>código %1</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>ímpar</source>
        <translation>impar</translation>
    </message>
    <message>
        <source>par</source>
        <translation>par</translation>
    </message>
    <message>
        <source>marca</source>
        <translation>marca</translation>
    </message>
    <message>
        <source>espaço</source>
        <translation>espacio</translation>
    </message>
    <message>
        <source>1,5</source>
        <translation>1,5</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>ativo</source>
        <translation>activo</translation>
    </message>
    <message>
        <source>inativo</source>
        <translation>inactivo</translation>
    </message>
    <message>
        <source>o gateway recusou o controle da porta remota (COM-PORT-OPTION do RFC 2217), então a velocidade 56000 8N1 não pode ser posta nem conferida; um gateway sem RFC 2217 se abre como raw+tcp://HOST:PORTA</source>
        <translation>el gateway rechazó el control del puerto remoto (COM-PORT-OPTION del RFC 2217), así que la velocidad 56000 8N1 no se puede fijar ni verificar; un gateway sin RFC 2217 se abre como raw+tcp://HOST:PUERTO</translation>
    </message>
    <message>
        <source>o gateway recusou o modo binário do Telnet (BINARY); sem ele os bytes da imagem não chegariam intactos</source>
        <translation>el gateway rechazó el modo binario de Telnet (BINARY); sin él los bytes de la imagen no llegarían intactos</translation>
    </message>
    <message>
        <source>o gateway pôs %1 %2 em vez de %3 na porta remota</source>
        <translation>el gateway puso %1 %2 en lugar de %3 en el puerto remoto</translation>
    </message>
    <message>
        <source>o controle da porta remota (COM-PORT-OPTION do RFC 2217)</source>
        <translation>el control del puerto remoto (COM-PORT-OPTION del RFC 2217)</translation>
    </message>
    <message>
        <source>o modo binário (BINARY)</source>
        <translation>el modo binario (BINARY)</translation>
    </message>
    <message>
        <source>o gateway não confirmou em %1 s: %2</source>
        <translation>el gateway no confirmó en %1 s: %2</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR e RTS inativos (o ser2net 4.3 não responde a eles)</source>
        <translation>el gateway no confirmó DTR y RTS inactivos (ser2net 4.3 no los responde)</translation>
    </message>
    <message>
        <source>o gateway não confirmou DTR inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>el gateway no confirmó DTR inactivo (ser2net 4.3 no los responde)</translation>
    </message>
    <message>
        <source>o gateway não confirmou RTS inativo (o ser2net 4.3 não responde a eles)</source>
        <translation>el gateway no confirmó RTS inactivo (ser2net 4.3 no los responde)</translation>
    </message>
    <message>
        <source>não foi possível procurar o nome do gateway</source>
        <translation>no fue posible buscar el nombre del gateway</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado em %2 s</source>
        <translation>el nombre %1 no se encontró en %2 s</translation>
    </message>
    <message>
        <source>o nome %1 não foi encontrado (%2)</source>
        <translation>el nombre %1 no se encontró (%2)</translation>
    </message>
    <message>
        <source>o gateway recusou a conexão (nada escuta nessa porta)</source>
        <translation>el gateway rechazó la conexión (nada escucha en ese puerto)</translation>
    </message>
    <message>
        <source>o gateway não respondeu em %1 s</source>
        <translation>el gateway no respondió en %1 s</translation>
    </message>
    <message>
        <source>a conexão com o gateway está fechada</source>
        <translation>la conexión con el gateway está cerrada</translation>
    </message>
    <message>
        <source>o gateway não aceitou os dados em %1 ms</source>
        <translation>el gateway no aceptó los datos en %1 ms</translation>
    </message>
    <message>
        <source>%1. Nada foi enviado ao equipamento.</source>
        <translation>%1. No se envió nada al equipo.</translation>
    </message>
    <message>
        <source>o gateway raw+tcp:// não deixa conferir a velocidade da porta remota: ela deve estar em 56000 8N1, sem controle de fluxo, na configuração do próprio gateway</source>
        <translation>un gateway raw+tcp:// no permite verificar la velocidad del puerto remoto: debe estar en 56000 8N1, sin control de flujo, en la configuración del propio gateway</translation>
    </message>
    <message>
        <source>o gateway fechou a conexão</source>
        <translation>el gateway cerró la conexión</translation>
    </message>
    <message>
        <source>não é um endereço de gateway (rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA)</source>
        <translation>no es una dirección de gateway (rfc2217://HOST:PUERTO o raw+tcp://HOST:PUERTO)</translation>
    </message>
    <message>
        <source>falta o &apos;]&apos; do endereço IPv6</source>
        <translation>falta el &apos;]&apos; de la dirección IPv6</translation>
    </message>
    <message>
        <source>falta a porta TCP do gateway, por exemplo %1</source>
        <translation>falta el puerto TCP del gateway, por ejemplo %1</translation>
    </message>
    <message>
        <source>um endereço IPv6 vai entre colchetes, por exemplo rfc2217://[::1]:4001</source>
        <translation>una dirección IPv6 va entre corchetes, por ejemplo rfc2217://[::1]:4001</translation>
    </message>
    <message>
        <source>falta o nome ou endereço do gateway, por exemplo %1</source>
        <translation>falta el nombre o la dirección del gateway, por ejemplo %1</translation>
    </message>
    <message>
        <source>o nome do gateway tem caracteres que não cabem num nome de máquina</source>
        <translation>el nombre del gateway tiene caracteres que no caben en un nombre de host</translation>
    </message>
    <message>
        <source>a porta TCP deve ser um número de 1 a 65535, não &quot;%1&quot;</source>
        <translation>el puerto TCP debe ser un número de 1 a 65535, no &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>operations</name>
    <message>
        <source>Desconhecida</source>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>Falta de rede</source>
        <translation>Falta de red</translation>
    </message>
    <message>
        <source>Teste</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Partida manual</source>
        <translation>Arranque manual</translation>
    </message>
    <message>
        <source>Em funcionamento</source>
        <translation>En marcha</translation>
    </message>
    <message>
        <source>Parada</source>
        <translation>Parada</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Retorno da rede</source>
        <translation>Retorno de red</translation>
    </message>
    <message>
        <source>Contato perdido</source>
        <translation>Contacto perdido</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Início</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Fim</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Duração (s)</source>
        <translation>Duración (s)</translation>
    </message>
    <message>
        <source>Causa</source>
        <translation>Causa</translation>
    </message>
    <message>
        <source>Término</source>
        <translation>Finalización</translation>
    </message>
    <message>
        <source>Energia (kWh)</source>
        <translation>Energía (kWh)</translation>
    </message>
    <message>
        <source>Em carga (s)</source>
        <translation>En carga (s)</translation>
    </message>
    <message>
        <source>Temperatura máx. (°C)</source>
        <translation>Temperatura máx. (°C)</translation>
    </message>
    <message>
        <source>Pressão mín. (bar)</source>
        <translation>Presión mín. (bar)</translation>
    </message>
    <message>
        <source>Corrente máx. (A)</source>
        <translation>Corriente máx. (A)</translation>
    </message>
    <message>
        <source>Tensão mín. (V)</source>
        <translation>Tensión mín. (V)</translation>
    </message>
    <message>
        <source>Tensão máx. (V)</source>
        <translation>Tensión máx. (V)</translation>
    </message>
    <message>
        <source>Frequência mín. (Hz)</source>
        <translation>Frecuencia mín. (Hz)</translation>
    </message>
    <message>
        <source>Frequência máx. (Hz)</source>
        <translation>Frecuencia máx. (Hz)</translation>
    </message>
    <message>
        <source>Alarmes</source>
        <translation>Alarmas</translation>
    </message>
    <message>
        <source>Lacuna (s)</source>
        <translation>Hueco (s)</translation>
    </message>
    <message>
        <source>Motivos</source>
        <translation>Motivos</translation>
    </message>
    <message>
        <source>Transferência (s)</source>
        <translation>Transferencia (s)</translation>
    </message>
    <message>
        <source>Retorno à rede (s)</source>
        <translation>Retorno a la red (s)</translation>
    </message>
    <message>
        <source>Breve</source>
        <translation>Breve</translation>
    </message>
    <message>
        <source>Horímetro (h)</source>
        <translation>Horómetro (h)</translation>
    </message>
    <message>
        <source>Responsável</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>aprovado</source>
        <translation>aprobado</translation>
    </message>
    <message>
        <source>reprovado</source>
        <translation>reprobado</translation>
    </message>
    <message>
        <source>Funcionamento</source>
        <translation>Funcionamiento</translation>
    </message>
    <message>
        <source>breve</source>
        <translation>breve</translation>
    </message>
    <message>
        <source>janeiro de %1</source>
        <translation>enero de %1</translation>
    </message>
    <message>
        <source>fevereiro de %1</source>
        <translation>febrero de %1</translation>
    </message>
    <message>
        <source>março de %1</source>
        <translation>marzo de %1</translation>
    </message>
    <message>
        <source>abril de %1</source>
        <translation>abril de %1</translation>
    </message>
    <message>
        <source>maio de %1</source>
        <translation>mayo de %1</translation>
    </message>
    <message>
        <source>junho de %1</source>
        <translation>junio de %1</translation>
    </message>
    <message>
        <source>julho de %1</source>
        <translation>julio de %1</translation>
    </message>
    <message>
        <source>agosto de %1</source>
        <translation>agosto de %1</translation>
    </message>
    <message>
        <source>setembro de %1</source>
        <translation>septiembre de %1</translation>
    </message>
    <message>
        <source>outubro de %1</source>
        <translation>octubre de %1</translation>
    </message>
    <message>
        <source>novembro de %1</source>
        <translation>noviembre de %1</translation>
    </message>
    <message>
        <source>dezembro de %1</source>
        <translation>diciembre de %1</translation>
    </message>
    <message>
        <source>duração %1 min, abaixo de %2 min</source>
        <translation>duración %1 min, por debajo de %2 min</translation>
    </message>
    <message>
        <source>carga não avaliada (potência nominal não informada)</source>
        <translation>carga no evaluada (potencia nominal no informada)</translation>
    </message>
    <message>
        <source>carga média %1 kW, abaixo de %2 % de %3 kW</source>
        <translation>carga media %1 kW, por debajo del %2 % de %3 kW</translation>
    </message>
    <message>
        <source>alarme %1</source>
        <translation>alarma %1</translation>
    </message>
    <message>
        <source>tensão e frequência não avaliadas (sem parâmetros lidos)</source>
        <translation>tensión y frecuencia no evaluadas (sin parámetros leídos)</translation>
    </message>
    <message>
        <source>tensão %1 a %2 V, fora de %3 a %4 V</source>
        <translation>tensión %1 a %2 V, fuera de %3 a %4 V</translation>
    </message>
    <message>
        <source>frequência %1 a %2 Hz, fora de %3 a %4 Hz</source>
        <translation>frecuencia %1 a %2 Hz, fuera de %3 a %4 Hz</translation>
    </message>
    <message>
        <source>gerador sem tensão</source>
        <translation>generador sin tensión</translation>
    </message>
</context>
<context>
    <name>parameter_page</name>
    <message>
        <source>O controlador não respondeu à leitura dos parâmetros.</source>
        <translation>El controlador no respondió a la lectura de los parámetros.</translation>
    </message>
    <message>
        <source>função ilegal</source>
        <translation>función ilegal</translation>
    </message>
    <message>
        <source>endereço de dados ilegal</source>
        <translation>dirección de datos ilegal</translation>
    </message>
    <message>
        <source>valor de dados ilegal</source>
        <translation>valor de datos ilegal</translation>
    </message>
    <message>
        <source>falha no dispositivo</source>
        <translation>falla del dispositivo</translation>
    </message>
    <message>
        <source>pedido aceito, em processamento</source>
        <translation>solicitud aceptada, en proceso</translation>
    </message>
    <message>
        <source>dispositivo ocupado</source>
        <translation>dispositivo ocupado</translation>
    </message>
    <message>
        <source>erro de paridade da memória</source>
        <translation>error de paridad de la memoria</translation>
    </message>
    <message>
        <source>caminho do gateway indisponível</source>
        <translation>ruta del gateway no disponible</translation>
    </message>
    <message>
        <source>o dispositivo atrás do gateway não respondeu</source>
        <translation>el dispositivo detrás del gateway no respondió</translation>
    </message>
    <message>
        <source>código desconhecido</source>
        <translation>código desconocido</translation>
    </message>
    <message>
        <source>O controlador recusou a gravação dos parâmetros: exceção %1 (%2).</source>
        <translation>El controlador rechazó la grabación de los parámetros: excepción %1 (%2).</translation>
    </message>
    <message>
        <source>%1: gravado %2, mantido %3</source>
        <translation>%1: grabado %2, mantenido %3</translation>
    </message>
    <message>
        <source>Gravando...</source>
        <translation>Grabando...</translation>
    </message>
    <message>
        <source>O controlador não respondeu à gravação dos parâmetros; não se sabe se eles foram gravados.</source>
        <translation>El controlador no respondió a la grabación de los parámetros; no se sabe si fueron grabados.</translation>
    </message>
    <message>
        <source>O controlador deu uma resposta inválida à gravação dos parâmetros; não se sabe se eles foram gravados.</source>
        <translation>El controlador dio una respuesta inválida a la grabación de los parámetros; no se sabe si fueron grabados.</translation>
    </message>
    <message>
        <source>O controlador confirmou a gravação, mas a releitura dos parâmetros para conferência falhou.</source>
        <translation>El controlador confirmó la grabación, pero la relectura de los parámetros para comprobarlos falló.</translation>
    </message>
    <message>
        <source>A conexão foi fechada antes de o controlador confirmar a gravação dos parâmetros.</source>
        <translation>La conexión se cerró antes de que el controlador confirmara la grabación de los parámetros.</translation>
    </message>
    <message>
        <source>O controlador não aceitou todos os valores gravados. A página mostra os valores que ele manteve:</source>
        <translation>El controlador no aceptó todos los valores grabados. La página muestra los valores que mantuvo:</translation>
    </message>
    <message>
        <source>O campo %1 está vazio; digite um número.</source>
        <translation>El campo %1 está vacío; escriba un número.</translation>
    </message>
    <message>
        <source>O campo %1 diz “%2”, que não é um número.</source>
        <translation>El campo %1 dice “%2”, que no es un número.</translation>
    </message>
    <message>
        <source>O campo %1 diz “%2”, que não é um número inteiro (sem ponto nem vírgula).</source>
        <translation>El campo %1 dice “%2”, que no es un número entero (sin punto ni coma).</translation>
    </message>
    <message>
        <source>O campo %1 diz “%2”, fora da faixa de 0 a %3.</source>
        <translation>El campo %1 dice “%2”, fuera del rango de 0 a %3.</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>“%1” (%2)</source>
        <translation>“%1” (%2)</translation>
    </message>
    <message>
        <source>%1 Nada foi gravado.</source>
        <translation>%1 No se grabó nada.</translation>
    </message>
</context>
<context>
    <name>parameters</name>
    <message>
        <source> Entrada auxiliar 1 </source>
        <translation> Entrada auxiliar 1 </translation>
    </message>
    <message>
        <source> Entrada auxiliar 2 </source>
        <translation> Entrada auxiliar 2 </translation>
    </message>
    <message>
        <source> Entrada auxiliar 3 </source>
        <translation> Entrada auxiliar 3 </translation>
    </message>
    <message>
        <source> Entrada auxiliar 4 </source>
        <translation> Entrada auxiliar 4 </translation>
    </message>
    <message>
        <source> Temperatura  </source>
        <translation> Temperatura  </translation>
    </message>
    <message>
        <source> Pressão  </source>
        <translation> Presión  </translation>
    </message>
    <message>
        <source> Rotação </source>
        <translation> Velocidad </translation>
    </message>
    <message>
        <source> Relação de TP </source>
        <translation> Relación de TT </translation>
    </message>
    <message>
        <source> Manutenção preventiva </source>
        <translation> Mantenimiento preventivo </translation>
    </message>
    <message>
        <source> Saída auxiliar 1 </source>
        <translation> Salida auxiliar 1 </translation>
    </message>
    <message>
        <source> Saída auxiliar 2 </source>
        <translation> Salida auxiliar 2 </translation>
    </message>
    <message>
        <source>Entrada auxiliar 1</source>
        <translation>Entrada auxiliar 1</translation>
    </message>
    <message>
        <source>Entrada auxiliar 2</source>
        <translation>Entrada auxiliar 2</translation>
    </message>
    <message>
        <source>Entrada auxiliar 3</source>
        <translation>Entrada auxiliar 3</translation>
    </message>
    <message>
        <source>Entrada auxiliar 4</source>
        <translation>Entrada auxiliar 4</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Pressão</source>
        <translation>Presión</translation>
    </message>
    <message>
        <source>Rotação</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Relação de TP</source>
        <translation>Relación de TT</translation>
    </message>
    <message>
        <source>Manutenção preventiva</source>
        <translation>Mantenimiento preventivo</translation>
    </message>
    <message>
        <source>Saída auxiliar 1</source>
        <translation>Salida auxiliar 1</translation>
    </message>
    <message>
        <source>Saída auxiliar 2</source>
        <translation>Salida auxiliar 2</translation>
    </message>
    <message>
        <source>Tensão min. Rede</source>
        <translation>Tensión mín. red</translation>
    </message>
    <message>
        <source>Tensão max. Rede</source>
        <translation>Tensión máx. red</translation>
    </message>
    <message>
        <source>Estabilização Rede</source>
        <translation>Estabilización red</translation>
    </message>
    <message>
        <source>Tensão min. GMG</source>
        <translation>Tensión mín. GE</translation>
    </message>
    <message>
        <source>Atraso sub-tensão</source>
        <translation>Retardo subtensión</translation>
    </message>
    <message>
        <source>Tensão máx. GMG</source>
        <translation>Tensión máx. GE</translation>
    </message>
    <message>
        <source>Atraso sobre-tensão</source>
        <translation>Retardo sobretensión</translation>
    </message>
    <message>
        <source>Aquecimento</source>
        <translation>Calentamiento</translation>
    </message>
    <message>
        <source>Freq. mín. GMG</source>
        <translation>Frec. mín. GE</translation>
    </message>
    <message>
        <source>Atraso sub-freq.</source>
        <translation>Retardo subfrec.</translation>
    </message>
    <message>
        <source>Freq. máx. GMG</source>
        <translation>Frec. máx. GE</translation>
    </message>
    <message>
        <source>Atraso sobre-freq.</source>
        <translation>Retardo sobrefrec.</translation>
    </message>
    <message>
        <source>Relação de TC</source>
        <translation>Relación de TC</translation>
    </message>
    <message>
        <source>Carga máxima</source>
        <translation>Carga máx.</translation>
    </message>
    <message>
        <source>Tempo Sobrecarga</source>
        <translation>Tiempo sobrecarga</translation>
    </message>
    <message>
        <source>Tempo de espera</source>
        <translation>Tiempo de espera</translation>
    </message>
    <message>
        <source>Tentativas de partida</source>
        <translation>Intentos de arranque</translation>
    </message>
    <message>
        <source>Tempo de partida</source>
        <translation>Tiempo de arranque</translation>
    </message>
    <message>
        <source>Pressão corte partida</source>
        <translation>Presión fin arranque</translation>
    </message>
    <message>
        <source>Rotação corte partida</source>
        <translation>Veloc. fin arranque</translation>
    </message>
    <message>
        <source>Atraso  estabilização</source>
        <translation>Retardo estabilización</translation>
    </message>
    <message>
        <source>Intervalo transferência</source>
        <translation>Intervalo transferencia</translation>
    </message>
    <message>
        <source>Pré-resfriamento</source>
        <translation>Enfriamiento</translation>
    </message>
    <message>
        <source>Tempo de atraso</source>
        <translation>Tiempo de retardo</translation>
    </message>
    <message>
        <source>Tempo Estrangulador</source>
        <translation>Tiempo cebador</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Temp. máxima (°C)</source>
        <translation>Temp. máx. (°C)</translation>
    </message>
    <message>
        <source>Temp. pré-aquec. (°C)</source>
        <translation>Temp. precalent. (°C)</translation>
    </message>
    <message>
        <source>Atraso alarme (seg)</source>
        <translation>Retardo alarma (s)</translation>
    </message>
    <message>
        <source>Pressão mínima (Bar)</source>
        <translation>Presión mín. (Bar)</translation>
    </message>
    <message>
        <source>Num. dentes cremalheira</source>
        <translation>N.º dientes corona</translation>
    </message>
    <message>
        <source>Primário (Volts)</source>
        <translation>Primario (Volts)</translation>
    </message>
    <message>
        <source>Secundário (Volts)</source>
        <translation>Secundario (Volts)</translation>
    </message>
    <message>
        <source>Avisar quando vencer</source>
        <translation>Avisar al vencer</translation>
    </message>
    <message>
        <source>Intervalo manut. (hs)</source>
        <translation>Intervalo mant. (h)</translation>
    </message>
    <message>
        <source>Desativada</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>Parada de emergência</source>
        <translation>Parada de emergencia</translation>
    </message>
    <message>
        <source>Defeito no carregador</source>
        <translation>Falla del cargador</translation>
    </message>
    <message>
        <source>Baixo nível de combustível</source>
        <translation>Bajo nivel de combustible</translation>
    </message>
    <message>
        <source>Baixo nível de água</source>
        <translation>Bajo nivel de agua</translation>
    </message>
    <message>
        <source>Reposição remota (Reset)</source>
        <translation>Reposición remota (Reset)</translation>
    </message>
    <message>
        <source>Partida remota</source>
        <translation>Arranque remoto</translation>
    </message>
    <message>
        <source>Partida condicionada</source>
        <translation>Arranque condicionado</translation>
    </message>
    <message>
        <source>Desativado</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Estrangulador</source>
        <translation>Cebador</translation>
    </message>
    <message>
        <source>Aquecedor de vela</source>
        <translation>Bujías de precalentamiento</translation>
    </message>
    <message>
        <source>Grupo em &quot;Manual&quot;</source>
        <translation>Grupo en &quot;Manual&quot;</translation>
    </message>
    <message>
        <source>Grupo em &quot;Automático&quot;</source>
        <translation>Grupo en &quot;Automático&quot;</translation>
    </message>
    <message>
        <source>Alarme sonoro</source>
        <translation>Alarma sonora</translation>
    </message>
    <message>
        <source>Falha na partida</source>
        <translation>Falla de arranque</translation>
    </message>
    <message>
        <source>Sobre-frequência</source>
        <translation>Sobrefrecuencia</translation>
    </message>
    <message>
        <source>Baixa pressão do óleo</source>
        <translation>Baja presión de aceite</translation>
    </message>
    <message>
        <source>Alta temperatura</source>
        <translation>Alta temperatura</translation>
    </message>
    <message>
        <source>Sobrecarga</source>
        <translation>Sobrecarga</translation>
    </message>
    <message>
        <source>Sub-frequência</source>
        <translation>Subfrecuencia</translation>
    </message>
    <message>
        <source>Tensão anormal do grupo</source>
        <translation>Tensión anormal del grupo</translation>
    </message>
    <message>
        <source>Tensão do grupo presente</source>
        <translation>Tensión de grupo presente</translation>
    </message>
    <message>
        <source>Tensão da rede presente</source>
        <translation>Tensión de red presente</translation>
    </message>
    <message>
        <source>Motor funcionando</source>
        <translation>Motor en marcha</translation>
    </message>
    <message>
        <source>Saída válv. conbustível</source>
        <translation>Salida válv. combustible</translation>
    </message>
    <message>
        <source>Saída motor de partida</source>
        <translation>Salida motor de arranque</translation>
    </message>
    <message>
        <source>Termostato Aberto</source>
        <translation>Termostato abierto</translation>
    </message>
    <message>
        <source>Termostato Fechado</source>
        <translation>Termostato cerrado</translation>
    </message>
    <message>
        <source>Sensor PT100</source>
        <translation>Sensor PT100</translation>
    </message>
    <message>
        <source>Pressostato Aberto</source>
        <translation>Presostato abierto</translation>
    </message>
    <message>
        <source>Pressostato Fechado</source>
        <translation>Presostato cerrado</translation>
    </message>
    <message>
        <source>Sensor 0-10 Bar</source>
        <translation>Sensor 0-10 Bar</translation>
    </message>
    <message>
        <source>Frequência do gerador</source>
        <translation>Frecuencia del generador</translation>
    </message>
    <message>
        <source>Pickup magnético</source>
        <translation>Pickup magnético</translation>
    </message>
    <message>
        <source>Tensão mínima aceitável para a rede</source>
        <translation>Tensión mínima aceptable de la red</translation>
    </message>
    <message>
        <source>Tensão máxima aceitável para a rede</source>
        <translation>Tensión máxima aceptable de la red</translation>
    </message>
    <message>
        <source>Tempo que o grupo gerador irá esperar para partir após a falta da rede</source>
        <translation>Tiempo que el grupo electrógeno espera para arrancar tras la falta de red</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>paramset</name>
    <message>
        <source>O arquivo foi salvo de um controlador com firmware %1; este tem %2. O arquivo foi salvo do controlador de número de série %3; este é o %4. Continuar?</source>
        <translation>El archivo se guardó de un controlador con firmware %1; este tiene %2. El archivo se guardó del controlador con número de serie %3; este es el %4. ¿Continuar?</translation>
    </message>
    <message>
        <source>O arquivo foi salvo de um controlador com firmware %1; este tem %2. Continuar?</source>
        <translation>El archivo se guardó de un controlador con firmware %1; este tiene %2. ¿Continuar?</translation>
    </message>
    <message>
        <source>O arquivo foi salvo do controlador de número de série %1; este é o %2. Continuar?</source>
        <translation>El archivo se guardó del controlador con número de serie %1; este es el %2. ¿Continuar?</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetro igual ao arquivo.</source>
        <translation>%1 de %2 parámetro igual al archivo.</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetros iguais ao arquivo.</source>
        <translation>%1 de %2 parámetros iguales al archivo.</translation>
    </message>
    <message>
        <source>“%1” em “%2”</source>
        <translation>“%1” en “%2”</translation>
    </message>
    <message>
        <source>%1 ou %2</source>
        <translation>%1 o %2</translation>
    </message>
    <message>
        <source>A função “%1” não pode ir para a %2: a %3 já a tem. Cada função vale para uma entrada só.</source>
        <translation>La función “%1” no puede ir a la %2: la %3 ya la tiene. Cada función vale para una sola entrada.</translation>
    </message>
    <message>
        <source>“%1” fica desativado na página com estes valores; só vale com %2.</source>
        <translation>“%1” queda desactivado en la página con estos valores; solo vale con %2.</translation>
    </message>
    <message>
        <source>“%1” %2 → %3</source>
        <translation>“%1” %2 → %3</translation>
    </message>
    <message>
        <source>O controlador tem valores que a página não mostra; foram salvos como a página os gravaria: %1.</source>
        <translation>El controlador tiene valores que la página no muestra; se guardaron como la página los grabaría: %1.</translation>
    </message>
    <message>
        <source>O nome da unidade (campo “%1”) não é texto UTF-8.</source>
        <translation>El nombre de la unidad (campo “%1”) no es texto UTF-8.</translation>
    </message>
    <message>
        <source>O endereço da unidade (campo “%1”) vale %2; deve ser de 1 a 247.</source>
        <translation>La dirección de la unidad (campo “%1”) vale %2; debe ser de 1 a 247.</translation>
    </message>
    <message>
        <source>O controlador não respondeu à leitura da identificação.</source>
        <translation>El controlador no respondió a la lectura de la identificación.</translation>
    </message>
    <message>
        <source>Aguarde: o comando anterior ainda espera a resposta do controlador.</source>
        <translation>Espere: el comando anterior todavía espera la respuesta del controlador.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1</source>
        <translation>No se pudo crear el archivo %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <translation>No se pudo escribir el archivo %1</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo %1</source>
        <translation>No se pudo abrir el archivo %1</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>No se pudo leer el archivo %1</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um arquivo comum.</source>
        <translation>El archivo %1 no es un archivo común.</translation>
    </message>
    <message>
        <source>O arquivo %1 é grande demais para um conjunto de parâmetros.</source>
        <translation>El archivo %1 es demasiado grande para un conjunto de parámetros.</translation>
    </message>
    <message>
        <source>nulo</source>
        <translation>nulo</translation>
    </message>
    <message>
        <source>um objeto</source>
        <translation>un objeto</translation>
    </message>
    <message>
        <source>uma lista</source>
        <translation>una lista</translation>
    </message>
    <message>
        <source>um texto</source>
        <translation>un texto</translation>
    </message>
    <message>
        <source>verdadeiro/falso</source>
        <translation>verdadero/falso</translation>
    </message>
    <message>
        <source>um número com casas decimais</source>
        <translation>un número con decimales</translation>
    </message>
    <message>
        <source>um número</source>
        <translation>un número</translation>
    </message>
    <message>
        <source>O campo “%1” deve ser %2, mas é %3.</source>
        <translation>El campo “%1” debe ser %2, pero es %3.</translation>
    </message>
    <message>
        <source>Falta o campo “%1”.</source>
        <translation>Falta el campo “%1”.</translation>
    </message>
    <message>
        <source>um número inteiro</source>
        <translation>un número entero</translation>
    </message>
    <message>
        <source>O campo “%1” vale %2; deve ser de %3 a %4.</source>
        <translation>El campo “%1” vale %2; debe ser de %3 a %4.</translation>
    </message>
    <message>
        <source>O arquivo está vazio.</source>
        <translation>El archivo está vacío.</translation>
    </message>
    <message>
        <source>O arquivo tem texto que não é UTF-8 no byte %1.</source>
        <translation>El archivo tiene texto que no es UTF-8 en el byte %1.</translation>
    </message>
    <message>
        <source>O arquivo tem texto que não é UTF-8 no byte %1 (campo “%2”).</source>
        <translation>El archivo tiene texto que no es UTF-8 en el byte %1 (campo “%2”).</translation>
    </message>
    <message>
        <source>O arquivo está incompleto: termina no meio do conteúdo.</source>
        <translation>El archivo está incompleto: termina en medio del contenido.</translation>
    </message>
    <message>
        <source>O arquivo está incompleto: termina no meio do conteúdo (campo “%1”).</source>
        <translation>El archivo está incompleto: termina en medio del contenido (campo “%1”).</translation>
    </message>
    <message>
        <source>O arquivo não é JSON válido no byte %1.</source>
        <translation>El archivo no es JSON válido en el byte %1.</translation>
    </message>
    <message>
        <source>O arquivo não é JSON válido no byte %1 (campo “%2”).</source>
        <translation>El archivo no es JSON válido en el byte %1 (campo “%2”).</translation>
    </message>
    <message>
        <source>O arquivo tem um número grande demais.</source>
        <translation>El archivo tiene un número demasiado grande.</translation>
    </message>
    <message>
        <source>O arquivo tem um número grande demais (campo “%1”).</source>
        <translation>El archivo tiene un número demasiado grande (campo “%1”).</translation>
    </message>
    <message>
        <source>O campo “%1” deve ser %2.</source>
        <translation>El campo “%1” debe ser %2.</translation>
    </message>
    <message>
        <source>a página aceita de 0 a %1</source>
        <translation>la página acepta de 0 a %1</translation>
    </message>
    <message>
        <source>a página só tem as funções de 0 a 7</source>
        <translation>la página solo tiene las funciones de 0 a 7</translation>
    </message>
    <message>
        <source>a lista da página não tem esse item</source>
        <translation>la lista de la página no tiene ese elemento</translation>
    </message>
    <message>
        <source>a caixa da página grava só 1 (marcada) ou 2 (desmarcada)</source>
        <translation>la casilla de la página graba solo 1 (marcada) o 2 (desmarcada)</translation>
    </message>
    <message>
        <source>a página não mostra esse valor</source>
        <translation>la página no muestra ese valor</translation>
    </message>
    <message>
        <source>O campo “%1” (%2) vale %3; %4.</source>
        <translation>El campo “%1” (%2) vale %3; %4.</translation>
    </message>
    <message>
        <source>O arquivo não é um conjunto de parâmetros: o JSON deve ser um objeto, mas é %1.</source>
        <translation>El archivo no es un conjunto de parámetros: el JSON debe ser un objeto, pero es %1.</translation>
    </message>
    <message>
        <source>O arquivo não é um conjunto de parâmetros do Z48Plus (campo “%1”).</source>
        <translation>El archivo no es un conjunto de parámetros del Z48Plus (campo “%1”).</translation>
    </message>
    <message>
        <source>O arquivo é da versão %1 do formato, mais nova que a deste programa (%2). Atualize o programa para abri-lo.</source>
        <translation>El archivo es de la versión %1 del formato, más nueva que la de este programa (%2). Actualice el programa para abrirlo.</translation>
    </message>
    <message>
        <source>O campo “%1” deve trazer data e hora UTC como 2026-12-21T04:30:00Z.</source>
        <translation>El campo “%1” debe contener fecha y hora UTC como 2026-12-21T04:30:00Z.</translation>
    </message>
    <message>
        <source>O campo “%1” vale %2, que não é um parâmetro (401 a 447).</source>
        <translation>El campo “%1” vale %2, que no es un parámetro (401 a 447).</translation>
    </message>
    <message>
        <source>O registrador %1 aparece duas vezes (campo “%2”).</source>
        <translation>El registro %1 aparece dos veces (campo “%2”).</translation>
    </message>
    <message>
        <source>Falta o registrador %1 (%2) no campo “%3”.</source>
        <translation>Falta el registro %1 (%2) en el campo “%3”.</translation>
    </message>
    <message>
        <source>O campo “%1” (%2) diz &quot;%3&quot;, mas o valor gravado (raw %4) é &quot;%5&quot;; corrija um dos dois.</source>
        <translation>El campo “%1” (%2) dice &quot;%3&quot;, pero el valor guardado (raw %4) es &quot;%5&quot;; corrija uno de los dos.</translation>
    </message>
    <message>
        <source>(nenhum)</source>
        <translation>(ninguno)</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1 (inválido)</source>
        <translation>%1 (inválido)</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>%1 e %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Adicionar à lista de geradores:
</source>
        <translation>Agregar a la lista de generadores:
</translation>
    </message>
    <message>
        <source>  %1, endereço %2
</source>
        <translation>  %1, dirección %2
</translation>
    </message>
    <message>
        <source>Nenhum gerador a adicionar.
</source>
        <translation>Ningún generador para agregar.
</translation>
    </message>
    <message>
        <source>Já na lista: endereço %1.
</source>
        <translation>Ya en la lista: dirección %1.
</translation>
    </message>
    <message>
        <source>Sem lugar (a lista tem cinco geradores): endereço %1.
</source>
        <translation>Sin lugar (la lista tiene cinco generadores): dirección %1.
</translation>
    </message>
    <message>
        <source>motivo desconhecido</source>
        <translation>motivo desconocido</translation>
    </message>
    <message>
        <source>o arquivo não é um arquivo de configurações legível</source>
        <translation>el archivo no es un archivo de configuración legible</translation>
    </message>
</context>
</TS>
