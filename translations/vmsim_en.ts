<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Autoplay</name>
    <message>
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Скорость автовыполнения: команд в секунду (%1 … %2)</source>
        <translation>Autoplay speed: instructions per second (%1 … %2)</translation>
    </message>
    <message>
        <source>%1 шаг/с</source>
        <translation>%1 steps/s</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Остановить автовыполнение (F6)</source>
        <translation>Stop autoplay (F6)</translation>
    </message>
    <message>
        <source>Выполнять команду за командой с выбранной скоростью (F6)</source>
        <translation>Run one instruction after another at the chosen speed (F6)</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>До прерывания</source>
        <translation>To Next Fault</translation>
    </message>
    <message>
        <source>До
прерывания</source>
        <translation>To Next
Fault</translation>
    </message>
    <message>
        <source>Остановить выполнение до прерывания (F7)</source>
        <translation>Stop running to the next fault (F7)</translation>
    </message>
    <message>
        <source>Выполнять команды до следующего страничного прерывания включительно (F7)</source>
        <translation>Run instructions up to and including the next page fault (F7)</translation>
    </message>
    <message>
        <source>Скорость автовыполнения</source>
        <translation>Autoplay speed</translation>
    </message>
</context>
<context>
    <name>CheckStartDialog</name>
    <message>
        <source>Проверка знаний</source>
        <translation>Self-Check</translation>
    </message>
    <message>
        <source>&amp;Фамилия и имя:</source>
        <translation>&amp;Full name:</translation>
    </message>
    <message>
        <source>&amp;Группа:</source>
        <translation>&amp;Group:</translation>
    </message>
    <message>
        <source>Форма:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>&amp;Тренировка</source>
        <translation>&amp;Practice</translation>
    </message>
    <message>
        <source>&amp;Экзамен</source>
        <translation>&amp;Exam</translation>
    </message>
    <message>
        <source>Фамилия и имя</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Тренировка</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Экзамен</source>
        <translation>Exam</translation>
    </message>
    <message>
        <source>Пояснение</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Введите фамилию и имя: они будут в отчёте и в файле ответов.</source>
        <translation>Enter your full name: it goes into the report and the answer file.</translation>
    </message>
    <message>
        <source>Экзамен: подсказки скрыты, пока не даны ответы шага; шаг назад и история недоступны.</source>
        <translation>Exam: the hints stay hidden until the step&apos;s answers are given; stepping back and the history are not available.</translation>
    </message>
    <message>
        <source>Тренировка: подсказки видны, шаг можно повторить; все попытки записываются.</source>
        <translation>Practice: the hints are shown and a step can be repeated; every attempt is recorded.</translation>
    </message>
    <message>
        <source>Форму задаёт открытое задание.</source>
        <translation>The mode is set by the open task.</translation>
    </message>
</context>
<context>
    <name>ClassRecords</name>
    <message>
        <source>строка %1: %2 = %3: %4</source>
        <translation>line %1: %2 = %3: %4</translation>
    </message>
    <message>
        <source>строка 1: заголовок не variant,seed,identifier,faults_…</source>
        <translation>line 1: the header is not variant,seed,identifier,faults_…</translation>
    </message>
    <message>
        <source>имя варианта пусто или повторяется</source>
        <translation>the variant name is empty or repeated</translation>
    </message>
    <message>
        <source>ожидается целое число</source>
        <translation>an integer is expected</translation>
    </message>
    <message>
        <source>ожидается идентификатор вида XXXX-XXXX</source>
        <translation>an identifier of the form XXXX-XXXX is expected</translation>
    </message>
    <message>
        <source>идентификатор повторяется</source>
        <translation>the identifier is repeated</translation>
    </message>
    <message>
        <source>строка 1: заголовок не %1</source>
        <translation>line 1: the header is not %1</translation>
    </message>
    <message>
        <source>в файле ни одного ответа</source>
        <translation>the file holds no answer</translation>
    </message>
    <message>
        <source>ожидается exam или practice</source>
        <translation>exam or practice is expected</translation>
    </message>
    <message>
        <source>не названо</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>не то же, что в строке 2 (%1)</source>
        <translation>not the same as in line 2 (%1)</translation>
    </message>
    <message>
        <source>ожидается номер строки листинга, от 1</source>
        <translation>a listing row number, from 1, is expected</translation>
    </message>
    <message>
        <source>ожидается 1 или 0</source>
        <translation>1 or 0 is expected</translation>
    </message>
</context>
<context>
    <name>ClockStrategy</name>
    <message>
        <source>Кадр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Стр.</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Бит</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>Кадр; ► — стрелка</source>
        <translation>Frame; ► marks the hand</translation>
    </message>
    <message>
        <source>Виртуальная страница в кадре</source>
        <translation>The virtual page in the frame</translation>
    </message>
    <message>
        <source>Бит обращения</source>
        <translation>Reference bit</translation>
    </message>
    <message>
        <source>Вторая попытка (часы): при прерывании стрелка идёт по кадрам и сбрасывает бит обращения, пока не найдёт кадр с нулевым битом; его страница выгружается.</source>
        <translation>Second chance (clock): at a page fault the hand moves round the frames, clearing the reference bit, until it finds a frame whose bit is 0; that frame&apos;s page is evicted.</translation>
    </message>
    <message>
        <source>Кадры по кругу: страница и бит обращения; ► — стрелка.</source>
        <translation>The frames in ring order: the page and the reference bit; ► marks the hand.</translation>
    </message>
    <message>
        <source>Кадров для стратегии CLOCK нет: выполните загрузку.</source>
        <translation>CLOCK has no frames: Load the program first.</translation>
    </message>
    <message>
        <source>Стрелка: кадр %1</source>
        <translation>Hand: frame %1</translation>
    </message>
    <message>
        <source>Стрелка: —</source>
        <translation>Hand: —</translation>
    </message>
    <message>
        <source>Кадры CLOCK</source>
        <translation>CLOCK frames</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 задаётся только вместе с %2</source>
        <translation>%1 is given only together with %2</translation>
    </message>
    <message>
        <source>--width %1: ширина должна быть целым числом от %2 до %3</source>
        <translation>--width %1: the width must be a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>неизвестный вид входа %1; допустимы: %2</source>
        <translation>unknown input kind %1; allowed: %2</translation>
    </message>
    <message>
        <source>--page-size %1: размер страницы должен быть степенью двойки от 1 до %2 байт</source>
        <translation>--page-size %1: the page size must be a power of two from 1 to %2 bytes</translation>
    </message>
    <message>
        <source>--format grid: в таблице %1 клеток (обращения × кадры × стратегии), а допустимо не больше %2</source>
        <translation>--format grid: the table has %1 cells (references × frames × strategies), but at most %2 are allowed</translation>
    </message>
    <message>
        <source>Начало: cold — кадры пусты</source>
        <translation>Start: cold — the frames are empty</translation>
    </message>
    <message>
        <source>Начало: warm — память, как её оставляет загрузка</source>
        <translation>Start: warm — memory as the Load leaves it</translation>
    </message>
    <message>
        <source>обращение</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>сбой</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>кадр %1</source>
        <translation>frame %1</translation>
    </message>
    <message>
        <source>%1 — кадров: %2, сбоев: %3
</source>
        <translation>%1 — frames: %2, faults: %3
</translation>
    </message>
    <message>
        <source>--frames %1: ожидается число кадров, диапазон (1-8) или их список через запятую (3,4 или 1-3,6)</source>
        <translation>--frames %1: expected a number of frames, a range (1-8) or a comma-separated list of them (3,4 or 1-3,6)</translation>
    </message>
    <message>
        <source>--frames %1: в диапазоне %2 начало больше конца</source>
        <translation>--frames %1: in the range %2 the start is greater than the end</translation>
    </message>
    <message>
        <source>--strategies %1: пустое имя стратегии</source>
        <translation>--strategies %1: an empty strategy name</translation>
    </message>
    <message>
        <source>неизвестная стратегия %1; допустимы: %2</source>
        <translation>unknown strategy %1; allowed: %2</translation>
    </message>
    <message>
        <source>неизвестный параметр %1 (см. %2 --help)</source>
        <translation>unknown option %1 (see %2 --help)</translation>
    </message>
    <message>
        <source>у параметра %1 нет значения</source>
        <translation>option %1 has no value</translation>
    </message>
    <message>
        <source>у параметра -h, --help не бывает значения</source>
        <translation>option -h, --help takes no value</translation>
    </message>
    <message>
        <source>параметр %1 задан больше одного раза</source>
        <translation>option %1 is given more than once</translation>
    </message>
    <message>
        <source>лишний аргумент %1 (см. vmsim analyze --help)</source>
        <translation>extra argument %1 (see vmsim analyze --help)</translation>
    </message>
    <message>
        <source>обращения задаются либо --refs, либо --refs-file, но не обоими</source>
        <translation>the references are given either by --refs or by --refs-file, not by both</translation>
    </message>
    <message>
        <source>не заданы обращения: нужен --refs или --refs-file (см. vmsim analyze --help)</source>
        <translation>no references given: --refs or --refs-file is needed (see vmsim analyze --help)</translation>
    </message>
    <message>
        <source>не задано число кадров: нужен --frames (см. vmsim analyze --help)</source>
        <translation>no number of frames given: --frames is needed (see vmsim analyze --help)</translation>
    </message>
    <message>
        <source>неизвестный формат %1; допустимы: table, csv, json, grid</source>
        <translation>unknown format %1; allowed: table, csv, json, grid</translation>
    </message>
    <message>
        <source>неизвестное начало %1; допустимы: %2, %3</source>
        <translation>unknown start %1; allowed: %2, %3</translation>
    </message>
    <message>
        <source>--seed %1: зерно должно быть целым числом от 0 до %2</source>
        <translation>--seed %1: the seed must be a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>--pages %1: число страниц должно быть целым от 2 до %2</source>
        <translation>--pages %1: the number of pages must be a whole number from 2 to %2</translation>
    </message>
    <message>
        <source>файл %1</source>
        <translation>file %1</translation>
    </message>
    <message>
        <source>%1: все обращения — к странице 0; задайте --pages не меньше 2</source>
        <translation>%1: every reference is to page 0; give --pages of at least 2</translation>
    </message>
    <message>
        <source>--frames %1: число кадров %2 вне диапазона от 1 до %3 (на одно меньше числа страниц, %4)</source>
        <translation>--frames %1: number of frames %2 outside the range from 1 to %3 (one less than the number of pages, %4)</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Кадров</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Обращений</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Сбоев</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>Доля сбоев, %</source>
        <translation>Fault share, %</translation>
    </message>
    <message>
        <source>внутренняя ошибка: расчёт вернул не все результаты</source>
        <translation>internal error: the computation returned incomplete results</translation>
    </message>
    <message>
        <source>%1 %2: ожидается целое число без знака</source>
        <translation>%1 %2: an unsigned whole number is expected</translation>
    </message>
    <message>
        <source>лишний аргумент %1 %2</source>
        <translation>extra argument %1 %2</translation>
    </message>
    <message>
        <source>не задан %1 %2</source>
        <translation>%1 is not given %2</translation>
    </message>
    <message>
        <source>%1 %2: число слишком велико</source>
        <translation>%1 %2: the number is too large</translation>
    </message>
    <message>
        <source>лишний аргумент %1: файл задания один %2</source>
        <translation>extra argument %1: there is one task file %2</translation>
    </message>
    <message>
        <source>не задан файл задания %1</source>
        <translation>no task file given %1</translation>
    </message>
    <message>
        <source>не задан файл трассы: нужен --trace ФАЙЛ.csv или --trace - для вывода на экран %1</source>
        <translation>no trace file given: --trace FILE.csv is needed, or --trace - to write it on the screen %1</translation>
    </message>
    <message>
        <source>--steps %1: число команд должно быть целым от 0 до %2</source>
        <translation>--steps %1: the number of steps must be a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>внутренняя ошибка: %1</source>
        <translation>internal error: %1</translation>
    </message>
    <message>
        <source>лишний аргумент %1 после %2</source>
        <translation>extra argument %1 after %2</translation>
    </message>
    <message>
        <source>не задана команда (см. vmsim --help)</source>
        <translation>no command given (see vmsim --help)</translation>
    </message>
    <message>
        <source>,</source>
        <comment>the decimal separator of the shares in the table</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>(см. vmsim task --help)</source>
        <translation>(see vmsim task --help)</translation>
    </message>
    <message>
        <source>--lang: ожидается en или ru</source>
        <translation>--lang: en or ru expected</translation>
    </message>
    <message>
        <source>--lang: ожидается en или ru, а не %1</source>
        <translation>--lang: en or ru expected, not %1</translation>
    </message>
    <message>
        <source>
В любой команде:
  --lang en|ru          язык сообщений и справки (по умолчанию — тот,
                        что выбран в окне: «Язык / Language»)
</source>
        <translation>
In any command:
  --lang en|ru          the language of the messages and the help (by default
                        the one chosen in the window: “Язык / Language”)
</translation>
    </message>
    <message>
        <source>не удалось прочитать файл обращений %1: %2</source>
        <translation>could not read the reference file %1: %2</translation>
    </message>
    <message>
        <source>не удалось прочитать файл задания %1: %2</source>
        <translation>could not read the task file %1: %2</translation>
    </message>
    <message>
        <source>не удалось вывести результат: %1</source>
        <translation>could not write the result: %1</translation>
    </message>
    <message>
        <source>
Код выхода:
  0  всё сделано
  1  не удалось вывести результат в stdout, или внутренняя ошибка
  2  неверный аргумент; входной файл не удаётся прочитать, или он отвергнут;
     названный файл результата не удаётся записать
В stdout выводятся только данные, сообщения — в stderr: при ошибке одна
строка с причиной. При коде 2 в stdout ничего не выводится и ни один файл
не записывается. Имя файла «-» — это stdin для входного файла и stdout для
файла результата; в stdout текст идёт без BOM, с концами строк LF.
</source>
        <translation>
Exit status:
  0  done
  1  the result could not be written to stdout, or an internal error
  2  a bad argument; an input file cannot be read or is refused;
     a named output file cannot be written
stdout carries the data alone, the messages go to stderr: one line with the
reason on an error. With status 2 nothing is written to stdout and no file
is written. The file name “-” is stdin for an input file and stdout for an
output file; on stdout the text has no BOM, and its lines end with LF.
</translation>
    </message>
    <message>
        <source>Использование:
  vmsim analyze --refs &quot;7 0 1 2 0 3&quot; | --refs-file ФАЙЛ
                [--input pages|addresses|lackey] [--page-size БАЙТ] [--data-only]
                --frames 3 | --frames 1-8 | --frames 3,4
                [--start cold|warm] [--strategies lru,fifo,opt,...]
                [--pages V] [--seed S] [--format table|csv|json|grid] [--width N]

Воспроизводит строку обращений к страницам под стратегиями замещения тем же
расчётом, что и сравнение стратегий в окне, и считает страничные прерывания
(сбои) при каждом заданном числе кадров. Окно не открывается, дисплей
не нужен.

Параметры:
  --refs СТРОКА        номера страниц через пробелы, запятые или переводы строк
  --refs-file ФАЙЛ     то же из файла (строк в нём может быть несколько,
                       размер не больше %5 МБ; «-» — из stdin);
                       нужен ровно один из --refs и --refs-file
  --input ВИД          что в них: pages (по умолчанию) — номера страниц;
                       addresses — по адресу в строке, десятичному или 0x…;
                       lackey — вывод valgrind --tool=lackey --trace-mem=yes
                       (строки ==PID== пропускаются; I — выборка команды,
                       L — чтение, S — запись, M — одно обращение с записью;
                       доступ через границу страниц — обращение к обеим).
                       Страницы трассы нумеруются подряд в порядке первого
                       обращения, в таблице grid — их номера в hex
  --page-size БАЙТ     размер страницы для addresses и lackey, степень
                       двойки (по умолчанию 4096)
  --data-only          для lackey: без выборок команд (I)
  --frames КАДРЫ       число кадров (3), диапазон (1-8), список (3,4) или
                       их сочетание (1-3,6); каждое от 1 до V-1
  --start cold|warm    cold (по умолчанию, как в учебниках): кадры пусты,
                       первые страницы занимают их со сбоями; warm: память,
                       как её оставляет загрузка, страницы 0..кадры-1 уже
                       в кадрах (так сравнивает стратегии окно)
  --strategies СПИСОК  стратегии через запятую, по умолчанию все в этом
                       порядке: %1
  --pages V            число виртуальных страниц, от 2 до %2; по умолчанию
                       на одну больше наибольшей страницы в обращениях
  --seed S             зерно генератора для rnd (по умолчанию %4),
                       от 0 до %3
  --format ВИД         table (по умолчанию): выровненная таблица со столбцами
                       стратегия, кадров, обращений, сбоев, доля сбоев в %;
                       csv: заголовок strategy,frames,references,faults и по
                       строке на стратегию и число кадров; json: один документ
                       с параметрами (pages, start, seed при rnd, references,
                       strategies, frames) и теми же строками в results;
                       grid: учебная таблица на каждую стратегию и число
                       кадров — заголовок с числом сбоев, строка обращений,
                       по строке на кадр (- — пустой кадр), строка отметок
                       (F — сбой), блоками по ширине --width
  --width N            ширина строк grid, от %6 до %7 (по умолчанию %8)
  -h, --help           эта справка

Строки результатов идут по стратегиям в заданном порядке, а внутри каждой
стратегии по числу кадров по возрастанию. Таблица и grid заканчиваются
строкой с началом (cold или warm).
</source>
        <translation>Usage:
  vmsim analyze --refs &quot;7 0 1 2 0 3&quot; | --refs-file FILE
                [--input pages|addresses|lackey] [--page-size BYTES] [--data-only]
                --frames 3 | --frames 1-8 | --frames 3,4
                [--start cold|warm] [--strategies lru,fifo,opt,...]
                [--pages V] [--seed S] [--format table|csv|json|grid] [--width N]

Replays a string of page references under the replacement strategies with the
same computation as the strategy comparison in the window, and counts the page
faults with each number of frames given. No window opens; no display is
needed.

Options:
  --refs STRING        page numbers separated by blanks, commas or line breaks
  --refs-file FILE     the same from a file (it may have several lines, at
                       most %5 MB; “-” reads stdin);
                       exactly one of --refs and --refs-file is needed
  --input KIND         what they hold: pages (the default), page numbers;
                       addresses, one address a line, decimal or 0x…;
                       lackey, the output of valgrind --tool=lackey --trace-mem=yes
                       (the ==PID== lines are skipped; I an instruction fetch,
                       L a read, S a write, M one reference that writes; an
                       access across a page boundary references both pages).
                       The pages of a trace are numbered densely in the order
                       of their first use; the grid shows their numbers in hex
  --page-size BYTES    the page size for addresses and lackey, a power of
                       two (by default 4096)
  --data-only          for lackey: without the instruction fetches (I)
  --frames FRAMES      a number of frames (3), a range (1-8), a list (3,4) or
                       a combination of them (1-3,6); each from 1 to V-1
  --start cold|warm    cold (the default, as in the textbooks): the frames are
                       empty, the first pages fill them with faults; warm:
                       memory as the Load leaves it, pages 0..frames-1 already
                       in frames (as the window compares the strategies)
  --strategies LIST    strategies separated by commas; by default all, in this
                       order: %1
  --pages V            the number of virtual pages, 2 to %2; by default
                       one more than the largest page referenced
  --seed S             the generator&apos;s seed for rnd (by default %4),
                       from 0 to %3
  --format KIND        table (the default): an aligned table with the columns
                       strategy, frames, references, faults, fault share in %;
                       csv: the header strategy,frames,references,faults and a
                       line per strategy and number of frames; json: one
                       document with the parameters (pages, start, seed with
                       rnd, references, strategies, frames) and the same lines
                       in results; grid: the textbook table for each strategy
                       and number of frames: a title with the faults, the line
                       of references, a line per frame (- an empty frame), the
                       line of marks (F a fault), in blocks as wide as --width
  --width N            the width of the grid&apos;s lines, %6 to %7 (by default %8)
  -h, --help           this help

The result lines follow the strategies in the order given and, within each
strategy, the numbers of frames in ascending order. The table and the grid end
with a line naming the start (cold or warm).
</translation>
    </message>
    <message>
        <source>Использование:
  vmsim task new --pages V --jumps J --accesses A --frames P --kb K --seed S
                 [--strategy СТРАТЕГИЯ] -o ФАЙЛ.vmtask
  vmsim task run ФАЙЛ.vmtask [--strategy СТРАТЕГИЯ] [--steps N] [--seed S]
                 --trace ФАЙЛ.csv | --trace -

task new составляет задание: пять чисел диалога параметров с его проверками
и листинг, который генератор составляет из зерна. Одно зерно даёт один и тот
же файл на любой машине и в любой версии программы, другое — другой вариант.
  --pages V            количество виртуальных страниц, от 2 до %1
  --jumps J            количество операций перехода, от 1 до %2
  --accesses A         количество операций доступа к данным, от 1 до %2
  --frames P           количество кадров (физических страниц), меньше V
  --kb K               размер страницы в КБ, от 1 до %3; V × K не больше %4
  --seed S             зерно, от 0 до %5
  --strategy СТРАТЕГИЯ стратегия задания: %6
                       (по умолчанию %7)
  -o, --output ФАЙЛ    файл задания; он записывается целиком или не меняется;
                       «-» — вывести задание в stdout

task run выполняет задание, как окно: «Загрузка», затем «Выполнение» с первой
строки листинга по ходу программы, N раз или до конца файла, и записывает
трассу: по строке на каждое обращение к странице, первой — обращение
загрузки к странице 0. CSV в UTF-8 с BOM и концами строк CRLF, столбцы
  %8
  ФАЙЛ.vmtask          файл задания, не больше %12 МБ; «-» — из stdin
  --strategy СТРАТЕГИЯ стратегия замещения (по умолчанию — стратегия задания)
  --steps N            команд «Выполнение» не больше N, от 0 до %9
                       (по умолчанию столько, сколько строк в листинге)
  --seed S             зерно генератора случайных кадров для rnd
                       (по умолчанию %11)
  --trace ФАЙЛ         файл трассы; «-» — вывести трассу в stdout (без BOM,
                       концы строк LF)

  -h, --help           эта справка
</source>
        <translation>Usage:
  vmsim task new --pages V --jumps J --accesses A --frames P --kb K --seed S
                 [--strategy STRATEGY] -o FILE.vmtask
  vmsim task run FILE.vmtask [--strategy STRATEGY] [--steps N] [--seed S]
                 --trace FILE.csv | --trace -

task new makes a task: the five numbers of the parameter dialog, with its
checks, and the listing the generator makes from the seed. One seed gives the
same file on any machine and in any version of the program, another seed
another variant.
  --pages V            number of virtual pages, from 2 to %1
  --jumps J            number of jump instructions, from 1 to %2
  --accesses A         number of data access instructions, from 1 to %2
  --frames P           number of frames (physical pages), less than V
  --kb K               page size in KB, from 1 to %3; V × K at most %4
  --seed S             the seed, from 0 to %5
  --strategy STRATEGY  the task&apos;s strategy: %6
                       (by default %7)
  -o, --output FILE    the task file; it is written whole or left unchanged;
                       “-” writes the task to stdout

task run runs the task as the window does: “Load”, then “Run” from the first
row of the listing along the program&apos;s flow, N times or up to the end of the
file, and writes the trace: a line per page reference, the first one the
Load&apos;s reference to page 0. CSV in UTF-8 with a BOM and CRLF, the columns
  %8
  FILE.vmtask          the task file, at most %12 MB; “-” reads stdin
  --strategy STRATEGY  the replacement strategy (by default the task&apos;s)
  --steps N            at most N “Run” commands, from 0 to %9
                       (by default as many as the listing has rows)
  --seed S             the seed of the random frames for rnd
                       (by default %11)
  --trace FILE         the trace file; “-” writes the trace to stdout (no BOM,
                       LF line ends)

  -h, --help           this help
</translation>
    </message>
    <message>
        <source>;
                       по запросу также: %1</source>
        <translation>;
                       also on request: %1</translation>
    </message>
    <message>
        <source>vmsim — симулятор страничной виртуальной памяти.

Использование:
  vmsim                 открыть окно симулятора
  vmsim ФАЙЛ.vmtask     открыть окно с заданием из файла
  vmsim analyze …       посчитать страничные прерывания стратегий замещения
                        на строке обращений, без окна (vmsim analyze --help)
  vmsim task new …      задание из зерна: параметры и листинг в файл .vmtask
  vmsim task run …      трасса прогона задания в CSV — ключ ответов
                        (vmsim task --help)
  vmsim -h, --help      эта справка
  vmsim -v, --version   версия программы
</source>
        <translation>vmsim — a simulator of paged virtual memory.

Usage:
  vmsim                 open the simulator&apos;s window
  vmsim FILE.vmtask     open the window with the task of that file
  vmsim analyze …       count the page faults of the replacement strategies
                        on a reference string, without the window
                        (vmsim analyze --help)
  vmsim task new …      a task from a seed: its parameters and listing written
                        to a .vmtask file
  vmsim task run …      the trace of a task&apos;s run as CSV: the answer key
                        (vmsim task --help)
  vmsim -h, --help      this help
  vmsim -v, --version   the program&apos;s version
</translation>
    </message>
    <message>
        <source>  vmsim translate …     перевод адресов: таблица страниц, TLB, сбои, время
                        доступа, без окна (vmsim translate --help)
</source>
        <translation>  vmsim translate …     translate addresses: the page table, the TLB, faults,
                        access time; no window (vmsim translate --help)
</translation>
    </message>
    <message>
        <source>  vmsim exercise …      окно упражнения: таблица кадров по шагам для строки
                        обращений или файла .vmex (vmsim exercise --help)
</source>
        <translation>  vmsim exercise …      the exercise window: the frames step by step for a
                        reference string or a .vmex file (vmsim exercise --help)
</translation>
    </message>
    <message>
        <source>неизвестная команда %1; допустимы: analyze, task, translate, --help, --version</source>
        <translation>unknown command %1; allowed: analyze, task, translate, --help, --version</translation>
    </message>
    <message>
        <source>у параметра %1 не бывает значения</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <source>--strategies %1: неизвестная стратегия %2; допустимы: %3</source>
        <translation>--strategies %1: unknown strategy %2; allowed: %3</translation>
    </message>
    <message>
        <source>--strategies %1: стратегия %2 названа дважды</source>
        <translation>--strategies %1: strategy %2 is named twice</translation>
    </message>
    <message>
        <source>--steps %1: число команд должно быть целым от 1 до %2</source>
        <translation>--steps %1: the number of steps must be a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>%1 задаётся только вместе с --faults</source>
        <translation>%1 is given only together with --faults</translation>
    </message>
    <message>
        <source>--steps задаётся только вместе с --faults</source>
        <translation>--steps is given only together with --faults</translation>
    </message>
    <message>
        <source>--faults %1: ожидается диапазон числа сбоев МИН-МАКС, например 8-12</source>
        <translation>--faults %1: expected a range of fault counts MIN-MAX, for example 8-12</translation>
    </message>
    <message>
        <source>--faults %1: начало больше конца</source>
        <translation>--faults %1: the start is greater than the end</translation>
    </message>
    <message>
        <source>--faults требует --steps N: сколько команд прогона проверять</source>
        <translation>--faults needs --steps N: how many steps of the run to check</translation>
    </message>
    <message>
        <source>--distinct требует хотя бы двух стратегий в --strategies</source>
        <translation>--distinct needs at least two strategies in --strategies</translation>
    </message>
    <message>
        <source>ни одно не даёт нового варианта</source>
        <translation>none gives a new variant</translation>
    </message>
    <message>
        <source>ни одно не даёт варианта, где первые команды (%3) идут без цикла и конца файла и дают от %1 до %2 сбоев (%4)%5; измените --faults или --steps</source>
        <translation>none gives a variant whose first steps (%3) neither loop nor reach the end of the file and give %1 to %2 faults (%4)%5; change --faults or --steps</translation>
    </message>
    <message>
        <source>, с разными числами сбоев</source>
        <translation>, with different fault counts</translation>
    </message>
    <message>
        <source>вариант %1: </source>
        <translation>variant %1: </translation>
    </message>
    <message>
        <source>проверено зёрен: %1 (от %2 до %3) — %4</source>
        <translation>seeds tried: %1 (%2 to %3) — %4</translation>
    </message>
    <message>
        <source>вариант %1: зёрна кончились на %2</source>
        <translation>variant %1: the seeds ran out at %2</translation>
    </message>
    <message>
        <source>зерно %1, вариант %2</source>
        <translation>seed %1, variant %2</translation>
    </message>
    <message>
        <source>, сбоев (команд: %1): %2</source>
        <translation>, faults (steps: %1): %2</translation>
    </message>
    <message>
        <source>не задан --count: сколько вариантов составить %1</source>
        <translation>no --count given: how many variants to make %1</translation>
    </message>
    <message>
        <source>--count %1: число вариантов должно быть целым от 1 до %2</source>
        <translation>--count %1: the number of variants must be a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>не задан файл задания: нужен -o ФАЙЛ</source>
        <translation>no task file given: -o FILE is needed</translation>
    </message>
    <message>
        <source>замечание: на команде %1 выполнение зациклилось — переход на себя в строке %2</source>
        <translation>note: at step %1 the execution is looping — a jump to itself in row %2</translation>
    </message>
    <message>
        <source>замечание: на команде %1 выполнение зациклилось — строки %2 повторяются без страничных прерываний</source>
        <translation>note: at step %1 the execution is looping — rows %2 repeat without page faults</translation>
    </message>
    <message>
        <source>замечание: команда %1 дошла до конца файла, прогон кончился раньше</source>
        <translation>note: step %1 reached the end of the file; the run ended early</translation>
    </message>
    <message>
        <source>сбоев (команд: %1, без обращения загрузки): %2</source>
        <translation>faults (steps: %1, the Load&apos;s reference not counted): %2</translation>
    </message>
    <message>
        <source>-o %1: это не папка</source>
        <translation>-o %1: it is not a folder</translation>
    </message>
    <message>
        <source>-o %1: папка не пуста; нужна новая или пустая папка</source>
        <translation>-o %1: the folder is not empty; a new or empty folder is needed</translation>
    </message>
    <message>
        <source>-o %1: не удалось создать папку</source>
        <translation>-o %1: could not create the folder</translation>
    </message>
    <message>
        <source>не задана папка класса: нужен -o ПАПКА</source>
        <translation>no class folder given: -o FOLDER is needed</translation>
    </message>
    <message>
        <source>-o -: класс пишется в папку, а не в stdout</source>
        <translation>-o -: a class is written to a folder, not to stdout</translation>
    </message>
    <message>
        <source>лишний аргумент %1: папка ответов одна %2</source>
        <translation>extra argument %1: there is one answer folder %2</translation>
    </message>
    <message>
        <source>не задана папка с файлами ответов %1</source>
        <translation>no folder of answer files given %1</translation>
    </message>
    <message>
        <source>не задана папка класса: нужен --key ПАПКА %1</source>
        <translation>no class folder given: --key FOLDER is needed %1</translation>
    </message>
    <message>
        <source>не задан файл итогов: нужен -o ФАЙЛ или -o -</source>
        <translation>no results file given: -o FILE or -o - is needed</translation>
    </message>
    <message>
        <source>не удалось прочитать список класса %1: %2</source>
        <translation>could not read the class list %1: %2</translation>
    </message>
    <message>
        <source>%1: папки ответов нет или это не папка</source>
        <translation>%1: the answer folder does not exist or is not a folder</translation>
    </message>
    <message>
        <source>%1: в папке нет файлов ответов *.csv</source>
        <translation>%1: the folder has no answer files *.csv</translation>
    </message>
    <message>
        <source>%1: файлов ответов больше %2</source>
        <translation>%1: more than %2 answer files</translation>
    </message>
    <message>
        <source>не удалось прочитать файл ответов %1: %2</source>
        <translation>could not read the answer file %1: %2</translation>
    </message>
    <message>
        <source>%1: вариант %2 не из этого класса — не учтён</source>
        <translation>%1: variant %2 is not of this class — not counted</translation>
    </message>
    <message>
        <source>%1: повтор работы %2 (группа %3), первая — %4 — не учтён</source>
        <translation>%1: a repeat of the work of %2 (group %3), the first is %4 — not counted</translation>
    </message>
    <message>
        <source>не задан --format: moodle или gift %1</source>
        <translation>no --format given: moodle or gift %1</translation>
    </message>
    <message>
        <source>--format %1: допустимы moodle и gift</source>
        <translation>--format %1: moodle and gift are allowed</translation>
    </message>
    <message>
        <source>не задан файл вопросов: нужен -o ФАЙЛ или -o -</source>
        <translation>no question file given: -o FILE or -o - is needed</translation>
    </message>
    <message>
        <source>
Честные варианты и класс:
  vmsim task new … --faults МИН-МАКС --steps N [--strategies lru,fifo]
                 [--distinct] -o ФАЙЛ.vmtask
  vmsim task run ФАЙЛ.vmtask … --summary
  vmsim task batch --count N --seed S [параметры task new] -o ПАПКА
  vmsim task grade ПАПКА-ОТВЕТОВ --key ПАПКА -o ФАЙЛ.csv | -o -
  vmsim task quiz --count K --seed S [параметры task new] [--steps N]
                 --format moodle|gift -o ФАЙЛ | -o -

  --faults МИН-МАКС    task new перебирает зёрна S, S+1, … (не больше %1) и
                       берёт первое, при котором первые N команд прогона не
                       зацикливаются (правило окна), не доходят до конца файла
                       и дают от МИН до МАКС сбоев (обращение загрузки не
                       считается) под каждой стратегией; зерно и вариант —
                       в stderr; не нашлось — код 2
  --steps N            сколько команд проверять, от 1 до %2
  --strategies СПИСОК  стратегии проверки через запятую (по умолчанию —
                       стратегия задания): %3
  --distinct           числа сбоев стратегий должны различаться
  --summary            task run: сбои каждой стратегии в stderr

task run пишет в stderr замечание, если прогон зациклился или дошёл до конца
файла (код 0).

task batch составляет класс в новой или пустой папке: variant-01.vmtask …,
ключи ответов variant-01-key.csv … (трасса task run по умолчанию) и class.csv
(variant,seed,identifier и faults_&lt;стратегия&gt;); каждый вариант — следующее
подходящее зерно после зерна предыдущего. Сбой посередине убирает написанное.
  --count N            число вариантов, от 1 до %4

task grade читает файлы ответов *.csv, сохранённые окном в режиме проверки,
с заголовком
  %5
находит вариант каждого по идентификатору в class.csv папки --key и пишет
итоги класса: student,group,variant,form,right,questions,tries. Файлы чужих
вариантов и повторные работы студента называются в stderr и не учитываются.

task quiz пишет K вопросов о первых N командах (по умолчанию %6) вариантов:
какие обращения вызывают прерывание, какие страницы уходят на диск, сколько
всего прерываний. moodle — Moodle XML (вопрос «Вложенные ответы» на вариант),
gift — GIFT; каждый вопрос называет идентификатор варианта.
</source>
        <translation>
Fair variants and a class:
  vmsim task new … --faults MIN-MAX --steps N [--strategies lru,fifo]
                 [--distinct] -o FILE.vmtask
  vmsim task run FILE.vmtask … --summary
  vmsim task batch --count N --seed S [task new options] -o FOLDER
  vmsim task grade ANSWER-FOLDER --key FOLDER -o FILE.csv | -o -
  vmsim task quiz --count K --seed S [task new options] [--steps N]
                 --format moodle|gift -o FILE | -o -

  --faults MIN-MAX     task new tries the seeds S, S+1, … (at most %1) and
                       takes the first with which the first N steps of the
                       run do not loop (the window&apos;s rule), do not reach the
                       end of the file and give MIN to MAX faults (the Load&apos;s
                       reference not counted) under each strategy; the seed
                       and the variant go to stderr; none found: status 2
  --steps N            how many steps to check, from 1 to %2
  --strategies LIST    the strategies to check, separated by commas (by
                       default the task&apos;s strategy): %3
  --distinct           the strategies&apos; fault counts must differ
  --summary            task run: each strategy&apos;s faults to stderr

task run writes a note to stderr when the run loops or reaches the end of
the file (status 0).

task batch makes a class in a new or empty folder: variant-01.vmtask …,
the answer keys variant-01-key.csv … (task run&apos;s default trace) and class.csv
(variant,seed,identifier and faults_&lt;strategy&gt;); each variant is the next
fitting seed after the previous variant&apos;s. A failure midway removes what
has been written.
  --count N            the number of variants, from 1 to %4

task grade reads the answer files *.csv saved by the window with the
Self-Check on, with the header
  %5
finds each file&apos;s variant by its identifier in class.csv of the --key folder
and writes the class&apos;s results: student,group,variant,form,right,questions,
tries. The files of other variants and a student&apos;s repeated work are named
on stderr and not counted.

task quiz writes K questions on the first N steps (by default %6) of the
variants: which references cause a page fault, which pages are sent back to
disk, how many faults there are in all. moodle: Moodle XML (an “Embedded
answers (Cloze)” question per variant); gift: GIFT; each question names the
variant&apos;s identifier.
</translation>
    </message>
    <message>
        <source>не задан файл листинга: нужен -o ФАЙЛ.pdf или -o - для вывода в stdout</source>
        <translation>no listing file given: -o FILE.pdf is needed, or -o - for the standard output</translation>
    </message>
    <message>
        <source>не задана команда: new, run, batch, grade, quiz или listing %1</source>
        <translation>no command given: new, run, batch, grade, quiz or listing %1</translation>
    </message>
    <message>
        <source>неизвестная команда %1; допустимы: new, run, batch, grade, quiz, listing, --help</source>
        <translation>unknown command %1; valid: new, run, batch, grade, quiz, listing, --help</translation>
    </message>
    <message>
        <source>
Листинг для печати:
  vmsim task listing ФАЙЛ.vmtask -o ФАЙЛ.pdf | -o -

task listing пишет PDF (A4) для работы на бумаге: имя файла задания,
идентификатор варианта, пять параметров и стратегию, затем все строки
листинга, как их показывает окно; страницы пронумерованы, заголовок таблицы
повторяется на каждой. «-» вместо ФАЙЛ.vmtask — из stdin, -o - — в stdout.
</source>
        <translation>
Printable listing:
  vmsim task listing FILE.vmtask -o FILE.pdf | -o -

task listing writes an A4 PDF for work on paper: the task file&apos;s name, the
variant&apos;s identifier, the five parameters and the strategy, then every row of
the listing as the window shows it; the pages are numbered and the table&apos;s
header is repeated on each. &quot;-&quot; for FILE.vmtask reads stdin, -o - writes stdout.
</translation>
    </message>
    <message>
        <source>%1 %2: ожидается целое число от %3 до %4</source>
        <translation>%1 %2: a whole number from %3 to %4 is expected</translation>
    </message>
</context>
<context>
    <name>Csv</name>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>текст не в UTF-8</source>
        <translation>the text is not in UTF-8</translation>
    </message>
    <message>
        <source>записей больше %1</source>
        <translation>more than %1 records</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>после закрывающей кавычки не запятая и не конец строки</source>
        <translation>a closing quote is followed by neither a comma nor the end of the line</translation>
    </message>
    <message>
        <source>кавычка внутри поля без кавычек</source>
        <translation>a quote inside a field without quotes</translation>
    </message>
    <message>
        <source>знак CR без LF</source>
        <translation>a CR without an LF</translation>
    </message>
    <message>
        <source>пустая строка</source>
        <translation>an empty line</translation>
    </message>
    <message>
        <source>полей %1, а в заголовке %2</source>
        <translation>%1 fields, but the header has %2</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
</context>
<context>
    <name>ErrorHandler</name>
    <message>
        <source>Недостаточно памяти для выполнения команды.</source>
        <translation>Not enough memory to carry out the command.</translation>
    </message>
</context>
<context>
    <name>ExerciseExplanation</name>
    <message>
        <source>%1: к стр. %2 больше не обратятся.</source>
        <translation>%1: page %2 will not be referenced again.</translation>
    </message>
    <message>
        <source>%1: к стр. %2 обратятся позже, чем к остальным, — на шаге %3.</source>
        <translation>%1: page %2 will be referenced later than the others — at step %3.</translation>
    </message>
    <message>
        <source>MRU: к ней обращались последней — на шаге %1.</source>
        <translation>MRU: it was referenced last — at step %1.</translation>
    </message>
    <message>
        <source>AGING: наименьший счётчик возраста — 0x%1.</source>
        <translation>AGING: the smallest age counter, 0x%1.</translation>
    </message>
    <message>
        <source>Стр. %1 в памяти (кадр %2) — попадание.</source>
        <translation>Page %1 in memory (frame %2) — hit.</translation>
    </message>
    <message>
        <source>Стр. %1 — страничное прерывание: загружена в свободный кадр %2.</source>
        <translation>Page %1 — page fault: loaded into the free frame %2.</translation>
    </message>
    <message>
        <source>Стр. %1 — страничное прерывание: загружена в кадр %2, выгружена стр. %3.</source>
        <translation>Page %1 — page fault: loaded into frame %2, page %3 evicted.</translation>
    </message>
</context>
<context>
    <name>ExerciseFile</name>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>логическое значение</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>число</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>строка</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>массив</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>объект</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>нет поля %1</source>
        <translation>no field %1</translation>
    </message>
    <message>
        <source>поле %1: ожидается целое число, а не %2</source>
        <translation>field %1: an integer is expected, not %2</translation>
    </message>
    <message>
        <source>поле %1: %2 — ожидается целое число от 0 до %3</source>
        <translation>field %1: %2 — an integer from 0 to %3 is expected</translation>
    </message>
    <message>
        <source>поле %1: %2 — размер страницы должен быть степенью двойки</source>
        <translation>field %1: %2 — the page size must be a power of two</translation>
    </message>
    <message>
        <source>поле %1 бывает только у трассы lackey</source>
        <translation>field %1 belongs only to a lackey trace</translation>
    </message>
    <message>
        <source>поле %1: %2 — допустимо от 1 до %3 кадров</source>
        <translation>field %1: %2 — 1 to %3 frames are allowed</translation>
    </message>
    <message>
        <source>поле %1: нет ни одной стратегии</source>
        <translation>field %1: no strategy at all</translation>
    </message>
    <message>
        <source>поле %1: стратегия %2 названа дважды</source>
        <translation>field %1: strategy %2 is named twice</translation>
    </message>
    <message>
        <source>поле %1: нет ни одного обращения</source>
        <translation>field %1: no reference at all</translation>
    </message>
    <message>
        <source>поле %1, обращение %2: страница %3 — допустимы от 0 до %4</source>
        <translation>field %1, reference %2: page %3 — 0 to %4 are allowed</translation>
    </message>
    <message>
        <source>поле %1, обращение %2: номер страницы больше %3</source>
        <translation>field %1, reference %2: the page number exceeds %3</translation>
    </message>
    <message>
        <source>поле %1: в трассе больше %2 разных страниц</source>
        <translation>field %1: the trace has more than %2 distinct pages</translation>
    </message>
    <message>
        <source>файл упражнения слишком велик: %1 байт, а допустимо не больше %2 МБ</source>
        <translation>the exercise file is too large: %1 bytes, while at most %2 MB is allowed</translation>
    </message>
    <message>
        <source>файл упражнения пуст</source>
        <translation>the exercise file is empty</translation>
    </message>
    <message>
        <source>поле %1 задано дважды (строка %2, столбец %3)</source>
        <translation>field %1 is given twice (line %2, column %3)</translation>
    </message>
    <message>
        <source>файл упражнения — не JSON: %1 (строка %2, столбец %3)</source>
        <translation>the exercise file is not JSON: %1 (line %2, column %3)</translation>
    </message>
    <message>
        <source>файл упражнения должен быть объектом JSON { … }</source>
        <translation>the exercise file must be a JSON object { … }</translation>
    </message>
    <message>
        <source>нет поля %1: это не файл упражнения</source>
        <translation>no field %1: this is not an exercise file</translation>
    </message>
    <message>
        <source>поле %1: %2 вместо «%3» — это не файл упражнения</source>
        <translation>field %1: %2 instead of “%3” — this is not an exercise file</translation>
    </message>
    <message>
        <source>файл упражнения версии %1 создан более новой версией программы; эта программа читает только версию %2</source>
        <translation>the exercise file of version %1 was made by a newer version of the program; this program reads only version %2</translation>
    </message>
    <message>
        <source>поле %1: версии %2 не бывает (эта программа читает версию %3)</source>
        <translation>field %1: there is no version %2 (this program reads version %3)</translation>
    </message>
    <message>
        <source>поле %1: %2 — допустимы %3</source>
        <translation>field %1: %2 — allowed are %3</translation>
    </message>
    <message>
        <source>поле %1 бывает только у трассы (адреса, lackey)</source>
        <translation>field %1 belongs only to a trace (addresses, lackey)</translation>
    </message>
    <message>
        <source>поле %1: ожидается true или false, а не %2</source>
        <translation>field %1: true or false is expected, not %2</translation>
    </message>
    <message>
        <source>поле %1: %2 — допустимы cold, warm</source>
        <translation>field %1: %2 — allowed are cold, warm</translation>
    </message>
    <message>
        <source>поле %1: ожидается массив, а не %2</source>
        <translation>field %1: an array is expected, not %2</translation>
    </message>
    <message>
        <source>поле %1: неизвестная стратегия %2; допустимы %3</source>
        <translation>field %1: unknown strategy %2; allowed are %3</translation>
    </message>
    <message>
        <source>%1, обращение %2</source>
        <translation>%1, reference %2</translation>
    </message>
</context>
<context>
    <name>ExerciseReport</name>
    <message>
        <source>номера страниц</source>
        <translation>page numbers</translation>
    </message>
    <message>
        <source>адреса, по одному в строке</source>
        <translation>addresses, one a line</translation>
    </message>
    <message>
        <source>трасса valgrind lackey</source>
        <translation>valgrind lackey trace</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>✗ неверно</source>
        <translation>✗ wrong</translation>
    </message>
    <message>
        <source>без ответа</source>
        <translation>unanswered</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Верный ответ</source>
        <translation>Right answer</translation>
    </message>
    <message>
        <source>Отметка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>прерывание</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>стр. %1: попадание или прерывание</source>
        <translation>page %1: hit or fault</translation>
    </message>
    <message>
        <source>ничего, кадр свободен</source>
        <translation>nothing, a frame was free</translation>
    </message>
    <message>
        <source>стр. %1: выгружаемая страница</source>
        <translation>page %1: the page evicted</translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>Всего шагов с ответами: %1; показаны первые %2.</source>
        <translation>Steps answered: %1; the first %2 are shown.</translation>
    </message>
    <message>
        <source>Отчёт об упражнении</source>
        <translation>Exercise Report</translation>
    </message>
    <message>
        <source>Симулятор виртуальной памяти · составлен %1</source>
        <translation>Virtual Memory Simulator · made %1</translation>
    </message>
    <message>
        <source>Упражнение</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Файл обращений</source>
        <translation>File of references</translation>
    </message>
    <message>
        <source>Вид входа</source>
        <translation>Input kind</translation>
    </message>
    <message>
        <source>Размер страницы, байт</source>
        <translation>Page size, bytes</translation>
    </message>
    <message>
        <source>Выборка команд</source>
        <translation>Instruction fetches</translation>
    </message>
    <message>
        <source>не учитывается (только данные)</source>
        <translation>left out (data only)</translation>
    </message>
    <message>
        <source>Обращений</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Кадров</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>кадры пусты</source>
        <translation>the frames empty</translation>
    </message>
    <message>
        <source>страницы 0–%1 в кадрах 0–%1, как после Загрузки</source>
        <translation>pages 0–%1 in frames 0–%1, as after Load</translation>
    </message>
    <message>
        <source>Стратегии</source>
        <translation>Strategies</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Строка обращений:</source>
        <translation>Reference string:</translation>
    </message>
    <message>
        <source>Показаны первые %1 обращений из %2.</source>
        <translation>The first %1 of %2 references are shown.</translation>
    </message>
    <message>
        <source>Страничные прерывания</source>
        <translation>Page faults</translation>
    </message>
    <message>
        <source>Прерывания</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>Доля прерываний</source>
        <translation>Fault ratio</translation>
    </message>
    <message>
        <source>Проверка знаний</source>
        <translation>Self-Check</translation>
    </message>
    <message>
        <source>Счёт: %1.</source>
        <translation>Score: %1.</translation>
    </message>
    <message>
        <source>Вопросы — о первой из показанных стратегий, %1.</source>
        <translation>The questions are about the first strategy shown, %1.</translation>
    </message>
    <message>
        <source>Ответов нет.</source>
        <translation>No answers.</translation>
    </message>
    <message>
        <source>Таблица по шагам</source>
        <translation>Table by step</translation>
    </message>
    <message>
        <source>F — страничное прерывание, +стр. — загруженная страница, −стр. — выгруженная.</source>
        <translation>F — page fault, +page — the page brought in, −page — the page sent back.</translation>
    </message>
    <message>
        <source>Обращения %1–%2 из %3</source>
        <translation>References %1–%2 of %3</translation>
    </message>
    <message>
        <source>Симулятор виртуальной памяти</source>
        <translation>Virtual Memory Simulator</translation>
    </message>
    <message>
        <source>Отчёт об упражнении · %1</source>
        <translation>Exercise report · %1</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Сохранить отчёт (&amp;PDF)…</source>
        <translation>Save Report (&amp;PDF)…</translation>
    </message>
    <message>
        <source>Отчёт не сохранён: таблицы нет. Нажмите «Построить».</source>
        <translation>The report was not saved: there is no table. Press &quot;Build&quot;.</translation>
    </message>
    <message>
        <source>отчёт об упражнении</source>
        <translation>exercise report</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ExerciseStart</name>
    <message>
        <source>Использование: vmsim exercise [ФАЙЛ] [параметры]
Открывает окно «Упражнение: строка обращений»: таблицу кадров по шагам.

  ФАЙЛ                 файл упражнения .vmex или файл обращений (вид — --input)
  --refs &quot;7 0 1 …&quot;     строка обращений: номера страниц через пробел или запятую
  --input ВИД          вид входа: %1 (по умолчанию pages)
  --page-size БАЙТ     размер страницы трассы, степень двойки (по умолчанию 4096)
  --data-only          трасса lackey без выборки команд
  --frames N           кадров, от 1 до %2 (по умолчанию 3)
  --start cold|warm    начало: пустые кадры (по умолчанию) или как после Загрузки
  --strategies СПИСОК  стратегии через запятую: %3
  --lang en|ru         язык этой справки и сообщений
  -h, --help           эта справка

С файлом упражнения задаются только --frames, --start и --strategies.
Неверный аргумент: одна строка в stderr, код выхода 2, окно не открывается.
</source>
        <translation>Usage: vmsim exercise [FILE] [options]
Opens the “Exercise: Reference String” window: the frames step by step.

  FILE                 a .vmex exercise file or a reference file (kind: --input)
  --refs &quot;7 0 1 …&quot;     the references: page numbers split by blanks or commas
  --input KIND         %1 (by default pages)
  --page-size BYTES    a trace&apos;s page size, a power of two (by default 4096)
  --data-only          a lackey trace without the instruction fetches
  --frames N           frames, from 1 to %2 (by default 3)
  --start cold|warm    the start: empty frames (the default) or as after a Load
  --strategies LIST    strategies separated by commas:
                       %3
  --lang en|ru         the language of this help and of the messages
  -h, --help           this help

With an exercise file only --frames, --start and --strategies can be given.
A bad argument: one line on stderr, exit status 2, and no window opens.
</translation>
    </message>
    <message>
        <source>--lang: ожидается en или ru</source>
        <translation>--lang: en or ru expected</translation>
    </message>
    <message>
        <source>лишний аргумент %1: файл уже задан</source>
        <translation>extra argument %1: the file is already given</translation>
    </message>
    <message>
        <source>неизвестный параметр %1 (см. vmsim exercise --help)</source>
        <translation>unknown option %1 (see vmsim exercise --help)</translation>
    </message>
    <message>
        <source>параметр %1 задан больше одного раза</source>
        <translation>option %1 is given more than once</translation>
    </message>
    <message>
        <source>у параметра --data-only нет значения</source>
        <translation>option --data-only takes no value</translation>
    </message>
    <message>
        <source>у параметра %1 нет значения</source>
        <translation>option %1 has no value</translation>
    </message>
    <message>
        <source>неизвестный вид входа %1; допустимы: %2</source>
        <translation>unknown input kind %1; allowed: %2</translation>
    </message>
    <message>
        <source>--page-size %1: размер страницы должен быть степенью двойки от 1 до %2 байт</source>
        <translation>--page-size %1: the page size must be a power of two from 1 to %2 bytes</translation>
    </message>
    <message>
        <source>--frames %1: число кадров должно быть целым от 1 до %2</source>
        <translation>--frames %1: the number of frames must be a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>неизвестное начало %1; допустимы: cold, warm</source>
        <translation>unknown start %1; allowed: cold, warm</translation>
    </message>
    <message>
        <source>неизвестная стратегия %1; допустимы: %2</source>
        <translation>unknown strategy %1; allowed: %2</translation>
    </message>
    <message>
        <source>--strategies: стратегия %1 названа дважды</source>
        <translation>--strategies: strategy %1 is named twice</translation>
    </message>
    <message>
        <source>задан и файл, и --refs: нужно что-то одно</source>
        <translation>both a file and --refs are given: one of them is needed</translation>
    </message>
    <message>
        <source>файл %1 не найден</source>
        <translation>file %1 not found</translation>
    </message>
    <message>
        <source>%1 не задаётся вместе с файлом упражнения</source>
        <translation>%1 is not given together with an exercise file</translation>
    </message>
    <message>
        <source>--page-size задаётся только вместе с --input addresses|lackey</source>
        <translation>--page-size is given only together with --input addresses|lackey</translation>
    </message>
    <message>
        <source>--data-only задаётся только вместе с --input lackey</source>
        <translation>--data-only is given only together with --input lackey</translation>
    </message>
</context>
<context>
    <name>ExerciseWindow</name>
    <message>
        <source>Вопросы — о первой из показанных стратегий, %1. </source>
        <translation>The questions are about the first strategy shown, %1. </translation>
    </message>
    <message>
        <source>Шаг %1: обращение к стр. %2 — попадание или страничное прерывание? При прерывании — какая страница выгружается (пока кадр свободен — «—»)? Ответьте и сделайте шаг.</source>
        <translation>Step %1: the reference to page %2 — a hit or a page fault? On a fault, which page is evicted (“—” while a frame is free)? Answer, then take the step.</translation>
    </message>
    <message>
        <source>Вопросов нет: все обращения сделаны.</source>
        <translation>No questions: every reference has been made.</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>неверно</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Шаг %1: «%2» — %3</source>
        <translation>Step %1: “%2” — %3</translation>
    </message>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>прерывание</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>; выгружается %1 — %2</source>
        <translation>; evicted %1 — %2</translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation>p. %1</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source> (было: %1)</source>
        <translation> (it was: %1)</translation>
    </message>
    <message>
        <source>прерывание, кадр был свободен</source>
        <translation>a fault, the frame was free</translation>
    </message>
    <message>
        <source>прерывание, выгружена стр. %1</source>
        <translation>a fault, page %1 evicted</translation>
    </message>
    <message>
        <source>Счёт: %1.</source>
        <translation>Score: %1.</translation>
    </message>
    <message>
        <source>Упражнение: строка обращений</source>
        <translation>Exercise: Reference String</translation>
    </message>
    <message>
        <source>Упражнение</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>&amp;Строка обращений:</source>
        <translation>&amp;Reference string:</translation>
    </message>
    <message>
        <source>Строка обращений</source>
        <translation>Reference string</translation>
    </message>
    <message>
        <source>Номера страниц через пробел или запятую, например %1</source>
        <translation>Page numbers separated by blanks or commas, for example %1</translation>
    </message>
    <message>
        <source>Открыть &amp;файл…</source>
        <translation>Open F&amp;ile…</translation>
    </message>
    <message>
        <source>Открыть файл обращений</source>
        <translation>Open a Reference File</translation>
    </message>
    <message>
        <source>&amp;Вид входа:</source>
        <translation>Input &amp;kind:</translation>
    </message>
    <message>
        <source>номера страниц</source>
        <translation>page numbers</translation>
    </message>
    <message>
        <source>адреса, по одному в строке</source>
        <translation>addresses, one a line</translation>
    </message>
    <message>
        <source>трасса valgrind lackey</source>
        <translation>valgrind lackey trace</translation>
    </message>
    <message>
        <source>Вид входа</source>
        <translation>Input kind</translation>
    </message>
    <message>
        <source>Размер с&amp;траницы, байт:</source>
        <translation>&amp;Page size, bytes:</translation>
    </message>
    <message>
        <source>Размер страницы, байт</source>
        <translation>Page size, bytes</translation>
    </message>
    <message>
        <source>Только &amp;данные</source>
        <translation>&amp;Data only</translation>
    </message>
    <message>
        <source>Трасса lackey без выборки команд (строк I)</source>
        <translation>A lackey trace without the instruction fetches (I lines)</translation>
    </message>
    <message>
        <source>Только данные</source>
        <translation>Data only</translation>
    </message>
    <message>
        <source>&amp;Кадров:</source>
        <translation>Fra&amp;mes:</translation>
    </message>
    <message>
        <source>Число кадров</source>
        <translation>Number of frames</translation>
    </message>
    <message>
        <source>&amp;Начало:</source>
        <translation>S&amp;tart:</translation>
    </message>
    <message>
        <source>холодное: кадры пусты</source>
        <translation>cold: the frames are empty</translation>
    </message>
    <message>
        <source>тёплое: как после Загрузки</source>
        <translation>warm: as after the Load</translation>
    </message>
    <message>
        <source>Начальная память</source>
        <translation>Initial memory</translation>
    </message>
    <message>
        <source>Стратегии:</source>
        <translation>Strategies:</translation>
    </message>
    <message>
        <source>Стратегия %1</source>
        <translation>Strategy %1</translation>
    </message>
    <message>
        <source>&amp;Построить</source>
        <translation>&amp;Build</translation>
    </message>
    <message>
        <source>Построить таблицу</source>
        <translation>Build the table</translation>
    </message>
    <message>
        <source>Вход: файл %1</source>
        <translation>Input: file %1</translation>
    </message>
    <message>
        <source>Вход: упражнение %1</source>
        <translation>Input: exercise %1</translation>
    </message>
    <message>
        <source>Вход: строка обращений</source>
        <translation>Input: reference string</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Таблица кадров по шагам</source>
        <translation>Table of frames by step</translation>
    </message>
    <message>
        <source>F — страничное прерывание (красный), +7 — загруженная страница (зелёный), −3 — выгруженная страница (оранжевый); рамка — текущий шаг. Щелчок по столбцу — переход к этому шагу.</source>
        <translation>F marks a page fault (red), +7 a page loaded (green), −3 a page evicted (orange); the outline marks the current step. Click a column to go to that step.</translation>
    </message>
    <message>
        <source>|◄</source>
        <translation>|◄</translation>
    </message>
    <message>
        <source>В начало</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>◄ Назад</source>
        <translation>◄ Back</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Шаг ►</source>
        <translation>Step ►</translation>
    </message>
    <message>
        <source>Шаг вперёд</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>►|</source>
        <translation>►|</translation>
    </message>
    <message>
        <source>В конец</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Ш&amp;аг:</source>
        <translation>St&amp;ep:</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Шагов в секунду:</source>
        <translation>Steps per second:</translation>
    </message>
    <message>
        <source>Шагов в секунду</source>
        <translation>Steps per second</translation>
    </message>
    <message>
        <source>До прерывания</source>
        <translation>To Next Fault</translation>
    </message>
    <message>
        <source>До следующего прерывания</source>
        <translation>To the next fault</translation>
    </message>
    <message>
        <source>Пояснение шага</source>
        <translation>Step explanation</translation>
    </message>
    <message>
        <source>Проверка &amp;знаний</source>
        <translation>Self-&amp;Check</translation>
    </message>
    <message>
        <source>Проверка знаний</source>
        <translation>Self-Check</translation>
    </message>
    <message>
        <source>Перед каждым шагом — вопрос: попадание или прерывание и какая страница выгружается</source>
        <translation>Before each step a question: a hit or a fault, and which page is evicted</translation>
    </message>
    <message>
        <source>Попадание</source>
        <translation>Hit</translation>
    </message>
    <message>
        <source>Ответ: попадание</source>
        <translation>Answer: a hit</translation>
    </message>
    <message>
        <source>Прерывание</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Ответ: страничное прерывание</source>
        <translation>Answer: a page fault</translation>
    </message>
    <message>
        <source>&amp;Выгружается:</source>
        <translation>E&amp;victed:</translation>
    </message>
    <message>
        <source>Ответ: выгружаемая страница</source>
        <translation>Answer: the evicted page</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Оценка ответов</source>
        <translation>Assessment of the answers</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть файл обращений…</source>
        <translation>&amp;Open Reference File…</translation>
    </message>
    <message>
        <source>Открыть &amp;упражнение…</source>
        <translation>Open &amp;Exercise…</translation>
    </message>
    <message>
        <source>&amp;Сохранить упражнение…</source>
        <translation>&amp;Save Exercise…</translation>
    </message>
    <message>
        <source>Сохранить таблицу как &amp;рисунок (PNG, SVG)…</source>
        <translation>Save Table as &amp;Picture (PNG, SVG)…</translation>
    </message>
    <message>
        <source>Сохранить таблицу в &amp;CSV…</source>
        <translation>Save Table as CS&amp;V…</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Шаг</source>
        <translation>&amp;Step</translation>
    </message>
    <message>
        <source>Шаг &amp;вперёд</source>
        <translation>Step For&amp;ward</translation>
    </message>
    <message>
        <source>Шаг &amp;назад</source>
        <translation>Step &amp;Back</translation>
    </message>
    <message>
        <source>В &amp;начало</source>
        <translation>To the &amp;Start</translation>
    </message>
    <message>
        <source>В &amp;конец</source>
        <translation>To the &amp;End</translation>
    </message>
    <message>
        <source>До &amp;прерывания</source>
        <translation>To Next &amp;Fault</translation>
    </message>
    <message>
        <source>строка обращений</source>
        <translation>reference string</translation>
    </message>
    <message>
        <source>Упражнение не построено: %1</source>
        <translation>The exercise was not built: %1</translation>
    </message>
    <message>
        <source>Упражнение не построено: выберите хотя бы одну стратегию.</source>
        <translation>The exercise was not built: choose at least one strategy.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл обращений %1: %2</source>
        <translation>Could not open the reference file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось открыть упражнение %1: %2</source>
        <translation>Could not open the exercise %1: %2</translation>
    </message>
    <message>
        <source>Упражнение не сохранено: таблицы нет. Нажмите «Построить».</source>
        <translation>The exercise was not saved: there is no table. Press “Build”.</translation>
    </message>
    <message>
        <source>Упражнение не сохранено: %1</source>
        <translation>The exercise was not saved: %1</translation>
    </message>
    <message>
        <source>П&amp;ауза</source>
        <translation>P&amp;ause</translation>
    </message>
    <message>
        <source>П&amp;уск</source>
        <translation>P&amp;lay</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Введите строку обращений или откройте файл, выберите число кадров и стратегии и нажмите «Построить».</source>
        <translation>Enter a reference string or open a file, choose the number of frames and the strategies, and press “Build”.</translation>
    </message>
    <message>
        <source>Начало: кадры пусты (кадров: %1). Обращений: %2. Шаг вперёд — F5.</source>
        <translation>Start: the frames are empty (frames: %1). References: %2. Step forward: F5.</translation>
    </message>
    <message>
        <source>Начало: страницы 0–%1 в кадрах 0–%1, как после Загрузки. Обращений: %2. Шаг вперёд — F5.</source>
        <translation>Start: pages 0–%1 in frames 0–%1, as after the Load. References: %2. Step forward: F5.</translation>
    </message>
    <message>
        <source>Шаг %1 из %2: обращение к стр. %3.</source>
        <translation>Step %1 of %2: a reference to page %3.</translation>
    </message>
    <message>
        <source>Всего прерываний: %1.</source>
        <translation>Faults in all: %1.</translation>
    </message>
    <message>
        <source>Таблица не сохранена: таблицы нет. Нажмите «Построить».</source>
        <translation>The table was not saved: there is no table. Press “Build”.</translation>
    </message>
    <message>
        <source>формат задаётся расширением имени: .png или .svg</source>
        <translation>the format is given by the name&apos;s extension: .png or .svg</translation>
    </message>
    <message>
        <source>в рисунке не больше %1 столбцов, в таблице %2; сохраните её в CSV</source>
        <translation>a picture holds at most %1 columns, the table has %2; save it as CSV</translation>
    </message>
    <message>
        <source>не удалось построить изображение</source>
        <translation>the picture could not be made</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt *.log *.trace);;Все файлы (*)</source>
        <translation>Text files (*.txt *.log *.trace);;All files (*)</translation>
    </message>
    <message>
        <source>Открыть упражнение</source>
        <translation>Open Exercise</translation>
    </message>
    <message>
        <source>Упражнения (*.vmex)</source>
        <translation>Exercises (*.vmex)</translation>
    </message>
    <message>
        <source>Сохранить упражнение</source>
        <translation>Save Exercise</translation>
    </message>
    <message>
        <source>упражнение</source>
        <translation>exercise</translation>
    </message>
    <message>
        <source>Сохранить таблицу как рисунок</source>
        <translation>Save the Table as a Picture</translation>
    </message>
    <message>
        <source>таблица</source>
        <translation>table</translation>
    </message>
    <message>
        <source>Сохранить таблицу в CSV</source>
        <translation>Save the Table as CSV</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Кадры и расстояния</source>
        <translation>Frames and Distances</translation>
    </message>
    <message>
        <source>Виды упражнения</source>
        <translation>Views of the exercise</translation>
    </message>
    <message>
        <source>Таблица кадров по шагам; прерывания при каждом числе кадров и расстояния в стеке LRU</source>
        <translation>The table of frames step by step; the faults at every frame count and the LRU stack distances</translation>
    </message>
    <message>
        <source>Открывает файл номеров страниц, адресов или трассу lackey; вид входа выбирается ниже</source>
        <translation>Opens a file of page numbers, of addresses or a lackey trace; the kind of input is chosen below</translation>
    </message>
    <message>
        <source>Что в строке или файле: номера страниц, адреса или трасса lackey</source>
        <translation>What the string or the file holds: page numbers, addresses or a lackey trace</translation>
    </message>
    <message>
        <source>Степень двойки; по ней адреса делятся на страницы</source>
        <translation>A power of two; it divides the addresses into pages</translation>
    </message>
    <message>
        <source>Сколько кадров у памяти упражнения, от 1 до %1</source>
        <translation>How many frames the exercise&apos;s memory has, 1 to %1</translation>
    </message>
    <message>
        <source>Холодное: кадры пусты, как в учебниках; тёплое: страницы 0 … n−1 в кадрах, как после Загрузки</source>
        <translation>Cold: the frames are empty, as in textbooks; warm: pages 0 … n−1 in the frames, as after Load</translation>
    </message>
    <message>
        <source>Показать стратегию в таблице; %1</source>
        <translation>Show the strategy in the table; %1</translation>
    </message>
    <message>
        <source>Строит таблицу кадров по строке или файлу с выбранными настройками</source>
        <translation>Builds the table of frames from the string or the file with the settings chosen</translation>
    </message>
    <message>
        <source>Столбец на обращение, строка на кадр; F — прерывание, + — загруженная страница, − — выгруженная</source>
        <translation>A column per reference, a row per frame; F a fault, + the page brought in, − the page sent back</translation>
    </message>
    <message>
        <source>К началу: ни одного обращения не сделано</source>
        <translation>To the start: no reference made</translation>
    </message>
    <message>
        <source>Отменяет последнее обращение</source>
        <translation>Takes back the last reference</translation>
    </message>
    <message>
        <source>Делает следующее обращение</source>
        <translation>Makes the next reference</translation>
    </message>
    <message>
        <source>Делает все обращения</source>
        <translation>Makes every reference</translation>
    </message>
    <message>
        <source>Номер шага: сколько обращений сделано</source>
        <translation>The step: how many references are made</translation>
    </message>
    <message>
        <source>Шаги по одному сами, с выбранной скоростью</source>
        <translation>Steps one by one on their own, at the speed chosen</translation>
    </message>
    <message>
        <source>Скорость автоматических шагов</source>
        <translation>The speed of the automatic steps</translation>
    </message>
    <message>
        <source>Шаги до следующего прерывания первой стратегии</source>
        <translation>Steps to the first strategy&apos;s next fault</translation>
    </message>
    <message>
        <source>Что произошло на шаге и почему выгружена эта страница</source>
        <translation>What happened at the step and why this page was sent back</translation>
    </message>
    <message>
        <source>Ответ: следующее обращение попадёт в память</source>
        <translation>Answer: the next reference hits</translation>
    </message>
    <message>
        <source>Ответ: следующее обращение вызовет страничное прерывание</source>
        <translation>Answer: the next reference faults</translation>
    </message>
    <message>
        <source>Какая страница будет выгружена; «—» — кадр свободен</source>
        <translation>Which page is sent back; &quot;—&quot;: a free frame</translation>
    </message>
</context>
<context>
    <name>FaultChart</name>
    <message>
        <source>Обращения</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Страничные прерывания</source>
        <translation>Page faults</translation>
    </message>
    <message>
        <source>Обращение</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save Chart…</translation>
    </message>
    <message>
        <source>Нет данных</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>формат задаётся расширением имени: .png или .svg</source>
        <translation>the format is given by the name&apos;s extension: .png or .svg</translation>
    </message>
    <message>
        <source>у графика нет размера</source>
        <translation>the chart has no size</translation>
    </message>
    <message>
        <source>не удалось построить изображение</source>
        <translation>the picture could not be made</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save Chart</translation>
    </message>
    <message>
        <source>Не удалось сохранить график в файл %1: %2.</source>
        <translation>Could not save the chart to the file %1: %2.</translation>
    </message>
    <message>
        <source>График страничных прерываний</source>
        <translation>Page fault chart</translation>
    </message>
    <message>
        <source>Линии графика как таблица: в строке значение по оси X и значения линий при нём</source>
        <translation>The chart lines as a table: each row holds a value on the X axis and the lines&apos; values at it</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Папка:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Тип файла:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>файл слишком велик: %1 байт, а допустимо не больше %2</source>
        <translation>the file is too large: %1 bytes, while at most %2 are allowed</translation>
    </message>
    <message>
        <source>данных больше, чем допустимо: %1</source>
        <translation>there is more data than allowed: %1</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>нет права читать файл</source>
        <translation>no permission to read the file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>ошибка чтения: %1</source>
        <translation>read error: %1</translation>
    </message>
</context>
<context>
    <name>FileSave</name>
    <message>
        <source>нет доступа к файлу</source>
        <translation>no access to the file</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>файл защищён от записи</source>
        <translation>the file is write-protected</translation>
    </message>
    <message>
        <source>нет доступа к папке %1</source>
        <translation>no access to the folder %1</translation>
    </message>
    <message>
        <source>нет права создавать файлы в папке %1</source>
        <translation>no permission to create files in the folder %1</translation>
    </message>
    <message>
        <source>нет права заменять файл в папке %1</source>
        <translation>no permission to replace the file in the folder %1</translation>
    </message>
    <message>
        <source>папка %1 не существует</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>в папке %1 нельзя создать файл</source>
        <translation>no file can be created in the folder %1</translation>
    </message>
    <message>
        <source>символическая ссылка %1 принадлежит другому пользователю и лежит в общей папке; запись через неё запрещена</source>
        <translation>the symbolic link %1 belongs to another user and lies in a shared folder; writing through it is not allowed</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>there is no space left on the disk</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>путь не найден</source>
        <translation>the path was not found</translation>
    </message>
    <message>
        <source>под этим именем уже есть папка</source>
        <translation>a folder of that name exists</translation>
    </message>
    <message>
        <source>часть пути не является папкой</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>слишком много символических ссылок</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>файл слишком велик для этой файловой системы</source>
        <translation>the file is too large for this file system</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>файл или устройство заняты</source>
        <translation>the file or device is busy</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>канал закрыт с другого конца</source>
        <translation>the pipe was closed at the other end</translation>
    </message>
    <message>
        <source>нет такого устройства</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>это устройство, а не обычный файл</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>это именованный канал, а не обычный файл</source>
        <translation>it is a named pipe, not a regular file</translation>
    </message>
    <message>
        <source>это сокет, а не обычный файл</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
</context>
<context>
    <name>FramePageColumn</name>
    <message>
        <source>Виртуальная страница в каждом кадре; %1 — кадр, который стратегия выгрузит следующим.</source>
        <translation>The virtual page in each frame; %1 marks the frame whose page the strategy evicts next.</translation>
    </message>
</context>
<context>
    <name>FramePages</name>
    <message>
        <source>Вирт. стр.</source>
        <translation>Virt. page</translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation>p. %1</translation>
    </message>
</context>
<context>
    <name>FrameSweep</name>
    <message numerus="yes">
        <source>%n сбой</source>
        <translation>
            <numerusform>%n fault</numerusform>
            <numerusform>%n faults</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n сбоя</source>
        <translation>
            <numerusform>%n fault</numerusform>
            <numerusform>%n faults</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n сбоев</source>
        <translation>
            <numerusform>%n fault</numerusform>
            <numerusform>%n faults</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>при %n кадре</source>
        <translation>
            <numerusform>with %n frame</numerusform>
            <numerusform>with %n frames</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>при %n кадрах</source>
        <translation>
            <numerusform>with %n frame</numerusform>
            <numerusform>with %n frames</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 %3, %4 при %5 — аномалия Белади</source>
        <translation>%1: %2 %3, %4 with %5 — Belady&apos;s anomaly</translation>
    </message>
</context>
<context>
    <name>FramesView</name>
    <message>
        <source>Расчёт: %p %</source>
        <translation>Computing: %p%</translation>
    </message>
    <message>
        <source>Расчёт прерываний при каждом числе кадров</source>
        <translation>Computing the faults at every frame count</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Рассчитать заново</source>
        <translation>Compute Again</translation>
    </message>
    <message>
        <source>Кадры</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Страничные прерывания</source>
        <translation>Page faults</translation>
    </message>
    <message>
        <source>Кадров</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Прерывания и число кадров</source>
        <translation>Faults and number of frames</translation>
    </message>
    <message>
        <source>Прерывает расчёт прерываний при каждом числе кадров</source>
        <translation>Stops computing the faults with each number of frames</translation>
    </message>
    <message>
        <source>Снова рассчитывает прерывания при каждом числе кадров</source>
        <translation>Computes the faults with each number of frames again</translation>
    </message>
    <message>
        <source>Аномалия Белади</source>
        <translation>Belady&apos;s anomaly</translation>
    </message>
    <message>
        <source>Нет обращений для расчёта.</source>
        <translation>No references to compute with.</translation>
    </message>
    <message>
        <source>Считаются прерывания при 1–%1 кадрах…</source>
        <translation>Computing the faults with 1–%1 frames…</translation>
    </message>
    <message>
        <source>Расчёт прерван.</source>
        <translation>Computation stopped.</translation>
    </message>
    <message>
        <source>Нет расчёта</source>
        <translation>Nothing computed</translation>
    </message>
    <message>
        <source>%1: %2 %3</source>
        <translation>%1: %2 %3</translation>
    </message>
    <message>
        <source>кадр</source>
        <translation>frame</translation>
    </message>
    <message>
        <source>кадра</source>
        <translation>frames</translation>
    </message>
    <message>
        <source>кадров</source>
        <translation>frames</translation>
    </message>
    <message>
        <source>Аномалии Белади нет: ни у FIFO, ни у CLOCK прерываний не становится больше с ростом числа кадров.</source>
        <translation>No Belady&apos;s anomaly: neither FIFO nor CLOCK faults more as the number of frames grows.</translation>
    </message>
    <message>
        <source>
… и ещё %1.</source>
        <translation>
… and %1 more.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Страница справки не найдена: %1</source>
        <translation>Help page not found: %1</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>Текст руководства; ссылки ведут к его разделам</source>
        <translation>The text of the guide; the links lead to its sections</translation>
    </message>
</context>
<context>
    <name>KnowledgeCheck</name>
    <message>
        <source>верно %1 из %2</source>
        <translation>%1 of %2 right</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>неверно</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>без ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>прерывание</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>&amp;Обращение к данным: стр. %1</source>
        <translation>&amp;Data access: page %1</translation>
    </message>
    <message>
        <source>Обращение к данным: стр. %1</source>
        <translation>Data access: page %1</translation>
    </message>
    <message>
        <source>Следующая &amp;команда: стр. %1</source>
        <translation>&amp;Next instruction: page %1</translation>
    </message>
    <message>
        <source>Следующая команда: стр. %1</source>
        <translation>Next instruction: page %1</translation>
    </message>
    <message>
        <source>Проверка знаний</source>
        <translation>Self-Check</translation>
    </message>
    <message>
        <source>Перед каждой командой «Выполнение» ответить, что она сделает с памятью</source>
        <translation>Before each “Run”, answer what it will do with memory</translation>
    </message>
    <message>
        <source>Попадание</source>
        <translation>Hit</translation>
    </message>
    <message>
        <source>Прерывание</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Выгружается:</source>
        <translation>Evicted:</translation>
    </message>
    <message>
        <source>Страница, которая при прерывании уходит на диск</source>
        <translation>The page that goes back to disk on the fault</translation>
    </message>
    <message>
        <source>Ответьте и дайте команду «Выполнение» (F5): ответы проверятся после неё.</source>
        <translation>Answer, then give the “Run” command (F5): the answers are checked after it.</translation>
    </message>
    <message>
        <source>Последняя команда</source>
        <translation>Last Step</translation>
    </message>
    <message>
        <source>Проверка знаний: %1</source>
        <translation>Self-Check: %1</translation>
    </message>
    <message>
        <source>Счёт: %1</source>
        <translation>Score: %1</translation>
    </message>
    <message>
        <source>Команду «Выполнение» сейчас дать нельзя.</source>
        <translation>The “Run” command cannot be given now.</translation>
    </message>
    <message>
        <source>Загрузите программу: перед каждой командой «Выполнение» здесь появятся вопросы.</source>
        <translation>Load the program: before each “Run” the questions will appear here.</translation>
    </message>
    <message>
        <source>Выберите строку листинга: её выполнит следующая команда.</source>
        <translation>Choose a row of the listing: the next “Run” executes it.</translation>
    </message>
    <message>
        <source>Строка %1: следующая команда встретит конец файла — обращений к страницам не будет.</source>
        <translation>Row %1: the next “Run” meets the end of the file — no page will be referenced.</translation>
    </message>
    <message>
        <source>Строка %1. Что сделает команда «Выполнение» с каждой страницей?</source>
        <translation>Row %1. What will “Run” do with each page?</translation>
    </message>
    <message>
        <source>— не выбрано —</source>
        <translation>— none chosen —</translation>
    </message>
    <message>
        <source>стр. %1 (кадр %2)</source>
        <translation>page %1 (frame %2)</translation>
    </message>
    <message>
        <source>стр. %1 (после обращения к данным)</source>
        <translation>page %1 (after the data access)</translation>
    </message>
    <message>
        <source>Эта команда выполнена без проверки.</source>
        <translation>This step was run without the check.</translation>
    </message>
    <message>
        <source>Конец файла: обращений к страницам не было, вопросов тоже.</source>
        <translation>End of file: no page was referenced, so nothing was asked.</translation>
    </message>
    <message>
        <source>Попадание или прерывание: %1 — ваш ответ «%2», а было %3.</source>
        <translation>Hit or fault: %1 — you said “%2”, it was a %3.</translation>
    </message>
    <message>
        <source>Попадание или прерывание: %1 — %2.</source>
        <translation>Hit or fault: %1 — %2.</translation>
    </message>
    <message>
        <source>Выгружаемая страница: %1 — ваш ответ стр. %2, а выгружена стр. %3.</source>
        <translation>Evicted page: %1 — you said page %2, page %3 was evicted.</translation>
    </message>
    <message>
        <source>Выгружаемая страница: %1 — стр. %2.</source>
        <translation>Evicted page: %1 — page %2.</translation>
    </message>
    <message>
        <source>экзамен</source>
        <translation>exam</translation>
    </message>
    <message>
        <source>тренировка</source>
        <translation>practice</translation>
    </message>
    <message>
        <source>Обращение %1: попадание</source>
        <translation>Reference %1: hit</translation>
    </message>
    <message>
        <source>Ответ: страница уже в памяти</source>
        <translation>Answer: the page is in memory already</translation>
    </message>
    <message>
        <source>Обращение %1: прерывание</source>
        <translation>Reference %1: fault</translation>
    </message>
    <message>
        <source>Ответ: страницы нет в памяти, будет страничное прерывание</source>
        <translation>Answer: the page is not in memory, there will be a page fault</translation>
    </message>
    <message>
        <source>Обращение %1: выгружается</source>
        <translation>Reference %1: evicted</translation>
    </message>
    <message>
        <source>Результат последней команды</source>
        <translation>Result of the last step</translation>
    </message>
    <message>
        <source>Ответы на вопросы о последней команде и их проверка</source>
        <translation>The answers to the questions on the last step and their check</translation>
    </message>
    <message>
        <source>Ответьте, нажмите «Принять ответы» и дайте команду «Выполнение» (F5): подсказки окна скрыты, пока ответы шага не даны.</source>
        <translation>Answer, press “Accept Answers” and give the “Run” command (F5): the window&apos;s hints stay hidden until the step&apos;s answers are given.</translation>
    </message>
    <message>
        <source>Принять ответы</source>
        <translation>Accept Answers</translation>
    </message>
    <message>
        <source>Закрепить ответы этого шага: после этого подсказки окна снова видны</source>
        <translation>Lock in the answers of this step: after that the window&apos;s hints are shown again</translation>
    </message>
    <message>
        <source>Счёт</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Форма проверки</source>
        <translation>Check mode</translation>
    </message>
    <message>
        <source>Форма: %1</source>
        <translation>Mode: %1</translation>
    </message>
    <message>
        <source>%1, группа %2</source>
        <translation>%1, group %2</translation>
    </message>
    <message>
        <source>Форма: %1. %2</source>
        <translation>Mode: %1. %2</translation>
    </message>
    <message>
        <source>Экзамен: результат прошлой команды и подсказки окна появятся, когда будут даны ответы этого шага.</source>
        <translation>Exam: the result of the last step and the window&apos;s hints appear once this step&apos;s answers are given.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Перевод интерфейса на этот язык не найден в программе.</source>
        <translation>The program has no translation of the interface into this language.</translation>
    </message>
    <message>
        <source>Выбор языка не сохранён. %1</source>
        <translation>The language choice was not saved. %1</translation>
    </message>
</context>
<context>
    <name>LanguageSettings</name>
    <message>
        <source>не удалось создать папку %1: %2</source>
        <translation>could not create the folder %1: %2</translation>
    </message>
</context>
<context>
    <name>ListingReport</name>
    <message>
        <source>Листинг задания</source>
        <translation>Task Listing</translation>
    </message>
    <message>
        <source>Симулятор виртуальной памяти</source>
        <translation>Virtual Memory Simulator</translation>
    </message>
    <message>
        <source>Файл задания</source>
        <translation>Task file</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Листинг</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>Строк: %1. Смещения — в байтах; страница и смещение перехода — адрес, куда передаётся управление, страница доступа к данным — страница данных.</source>
        <translation>Rows: %1. Offsets are in bytes; a jump&apos;s page and offset are the address control passes to; a data access&apos;s page is the data page.</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Листинг задания, вариант %1</source>
        <translation>Task listing, variant %1</translation>
    </message>
    <message>
        <source>Листинг задания %1, вариант %2</source>
        <translation>Task listing %1, variant %2</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>LoopDetector</name>
    <message>
        <source>… (всего %1)</source>
        <translation>… (%1 in all)</translation>
    </message>
    <message>
        <source>Переход на себя в строке %1: выполнение зациклилось — выберите другую строку.</source>
        <translation>A jump to itself in row %1: the execution is looping — choose another row.</translation>
    </message>
    <message>
        <source>Выполнение зациклилось: строки %1 повторяются без страничных прерываний — выберите другую строку.</source>
        <translation>The execution is looping: rows %1 repeat without page faults — choose another row.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OutsideText</name>
    <message>
        <source>«%1»</source>
        <comment>a value from outside quoted in a message</comment>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>Quiz</name>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>страничное прерывание</source>
        <translation>page fault</translation>
    </message>
    <message>
        <source>доступ к данным</source>
        <translation>data access</translation>
    </message>
    <message>
        <source>переход</source>
        <translation>jump</translation>
    </message>
    <message>
        <source>простая</source>
        <translation>simple</translation>
    </message>
    <message>
        <source>Вариант %1. Виртуальных страниц — %2, размер страницы — %3 КБ, кадров — %4, стратегия замещения — %5. После «Загрузки» в кадре k страница k (k = 0…%6). Команд «Выполнение» с первой строки листинга — %7, их обращения к страницам по порядку ниже.</source>
        <translation>Variant %1. Virtual pages: %2, page size: %3 KB, frames: %4, replacement strategy: %5. After the “Load”, frame k holds page k (k = 0…%6). “Run” commands from the first row of the listing: %7; their page references, in order, are below.</translation>
    </message>
    <message>
        <source>данные</source>
        <translation>data</translation>
    </message>
    <message>
        <source>следующая команда</source>
        <translation>next instruction</translation>
    </message>
    <message>
        <source>шаг %1, строка %2 (%3), %4: страница %5</source>
        <translation>step %1, row %2 (%3), %4: page %5</translation>
    </message>
    <message>
        <source>Обращения: %1.</source>
        <translation>References: %1.</translation>
    </message>
    <message>
        <source>Для каждого обращения выберите, попадание это или страничное прерывание, и введите страницу, которая уходит на диск (-1, если никакая).</source>
        <translation>For each reference choose whether it is a hit or a page fault, and enter the page that is sent back to disk (-1 if none).</translation>
    </message>
    <message>
        <source>Обращение</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Уходит на диск</source>
        <translation>Sent back to disk</translation>
    </message>
    <message>
        <source>Страничных прерываний всего:</source>
        <translation>Page faults in all:</translation>
    </message>
    <message>
        <source>Вариант %1</source>
        <translation>Variant %1</translation>
    </message>
    <message>
        <source>прерывания</source>
        <translation>faults</translation>
    </message>
    <message>
        <source>Отметьте обращения, которые вызывают страничное прерывание.</source>
        <translation>Mark the references that cause a page fault.</translation>
    </message>
    <message>
        <source>ни одно из них</source>
        <translation>none of them</translation>
    </message>
    <message>
        <source>шаг %1, %2</source>
        <translation>step %1, %2</translation>
    </message>
    <message>
        <source>Какая страница уходит на диск при обращении «%1»? Если никакая, введите -1.</source>
        <translation>Which page is sent back to disk at the reference “%1”? If none, enter -1.</translation>
    </message>
    <message>
        <source>всего</source>
        <translation>in all</translation>
    </message>
    <message>
        <source>Сколько страничных прерываний вызывают эти обращения?</source>
        <translation>How many page faults do these references cause?</translation>
    </message>
</context>
<context>
    <name>ReferenceInput</name>
    <message>
        <source>%1: нет ни одного обращения</source>
        <translation>%1: no reference at all</translation>
    </message>
    <message>
        <source> (позиция %1)</source>
        <translation> (position %1)</translation>
    </message>
    <message>
        <source> (строка %1, столбец %2)</source>
        <translation> (line %1, column %2)</translation>
    </message>
    <message>
        <source>%1: обращение №%2 %3 — не номер страницы%4</source>
        <translation>%1: reference no. %2 %3 is not a page number%4</translation>
    </message>
    <message>
        <source>%1: обращение №%2 к странице %3, а страниц %4 (--pages): номера от 0 до %5%6</source>
        <translation>%1: reference no. %2 is to page %3, but there are %4 pages (--pages): numbers from 0 to %5%6</translation>
    </message>
    <message>
        <source>%1: обращение №%2 к странице %3, а номера страниц — от 0 до %4%5</source>
        <translation>%1: reference no. %2 is to page %3, but page numbers go from 0 to %4%5</translation>
    </message>
    <message>
        <source>%1: адрес %2 не помещается в 64 бита%3</source>
        <translation>%1: the address %2 does not fit in 64 bits%3</translation>
    </message>
    <message>
        <source>%1: %2 — не адрес: ожидается десятичное число или 0x и шестнадцатеричные цифры%3</source>
        <translation>%1: %2 is not an address: expected a decimal number or 0x and hex digits%3</translation>
    </message>
    <message>
        <source>%1: %2 — не строка трассы lackey: ожидается I, L, S или M, адрес и размер (« L 04222cac,8»)%3</source>
        <translation>%1: %2 is not a line of a lackey trace: expected I, L, S or M, an address and a size (“ L 04222cac,8”)%3</translation>
    </message>
    <message>
        <source>%1: размер доступа %2 вне диапазона от 1 до %3%4</source>
        <translation>%1: the access size %2 is outside the range from 1 to %3%4</translation>
    </message>
    <message>
        <source>%1: доступ по адресу %2 размером %3 выходит за 64 бита%4</source>
        <translation>%1: the access at %2 of size %3 goes beyond 64 bits%4</translation>
    </message>
    <message>
        <source>%1: в трассе больше %2 разных страниц (--pages): %3-я — страница %4%5</source>
        <translation>%1: the trace has more than %2 distinct pages (--pages): the %3th is page %4%5</translation>
    </message>
    <message>
        <source>%1: в трассе больше %2 разных страниц: %3-я — страница %4%5</source>
        <translation>%1: the trace has more than %2 distinct pages: the %3th is page %4%5</translation>
    </message>
</context>
<context>
    <name>ReferenceTableModel</name>
    <message>
        <source>%1 — прерываний: %2</source>
        <translation>%1 — faults: %2</translation>
    </message>
    <message>
        <source>Кадр %1</source>
        <translation>Frame %1</translation>
    </message>
    <message>
        <source>Прерывание</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Выгружена</source>
        <translation>Evicted</translation>
    </message>
</context>
<context>
    <name>ReferenceTableView</name>
    <message>
        <source>Прерывание</source>
        <translation>Fault</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>История прогона не совпала с таблицами: перейти к этому шагу нельзя.</source>
        <translation>The history of the run does not match the tables: this step cannot be shown.</translation>
    </message>
    <message>
        <source>Шаг назад по истории</source>
        <translation>Step Back in History</translation>
    </message>
    <message>
        <source>Шаг вперёд по истории</source>
        <translation>Step Forward in History</translation>
    </message>
    <message>
        <source>Шаг назад по истории (Alt+Left)</source>
        <translation>Step back in the history (Alt+Left)</translation>
    </message>
    <message>
        <source>Шаг прогона после последней Загрузки, который показывает окно</source>
        <translation>The step of the run since the last Load that the window shows</translation>
    </message>
    <message>
        <source>Шаг вперёд по истории (Alt+Right)</source>
        <translation>Step forward in the history (Alt+Right)</translation>
    </message>
    <message>
        <source>История прогона после последней Загрузки: передвиньте, чтобы вернуться к шагу</source>
        <translation>The history of the run since the last Load: drag to go back to a step</translation>
    </message>
    <message>
        <source>шагов нет</source>
        <translation>no steps</translation>
    </message>
    <message>
        <source>шаг %1 из %2</source>
        <translation>step %1 of %2</translation>
    </message>
    <message>
        <source>История прогона</source>
        <translation>History of the run</translation>
    </message>
</context>
<context>
    <name>RunLog</name>
    <message>
        <source>Загрузка</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>прерывание</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Стр.</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Кадр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Выгр.</source>
        <translation>Evicted</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Прерываний</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>Номер команды после Загрузки; 0 — сама Загрузка</source>
        <translation>The step&apos;s number since the Load; 0 is the Load itself</translation>
    </message>
    <message>
        <source>Строка листинга, которую выполнила команда</source>
        <translation>The listing row the step executed</translation>
    </message>
    <message>
        <source>Команда этой строки листинга</source>
        <translation>The instruction of that listing row</translation>
    </message>
    <message>
        <source>Виртуальная страница, к которой было обращение</source>
        <translation>The virtual page referenced</translation>
    </message>
    <message>
        <source>Попадание: страница была в памяти; прерывание: её пришлось загрузить</source>
        <translation>Hit: the page was in memory; fault: it had to be loaded</translation>
    </message>
    <message>
        <source>Кадр, в котором страница теперь</source>
        <translation>The frame that holds the page now</translation>
    </message>
    <message>
        <source>Страница, выгруженная на диск при прерывании</source>
        <translation>The page evicted (sent back to disk) at the fault</translation>
    </message>
    <message>
        <source>Стратегия отгрузки, выбранная при команде</source>
        <translation>The replacement strategy chosen for the step</translation>
    </message>
    <message>
        <source>Страничных прерываний после Загрузки, включая это обращение</source>
        <translation>Page faults since the Load, this reference included</translation>
    </message>
</context>
<context>
    <name>RunLogPanel</name>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Все обращения к страницам после последней Загрузки</source>
        <translation>Every page reference since the last Load</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Сохранить отчёт (PDF)…</source>
        <translation>Save Report (PDF)…</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Отчёт о прогоне.pdf</source>
        <translation>Run report.pdf</translation>
    </message>
    <message>
        <source>загрузка</source>
        <translation>load</translation>
    </message>
    <message>
        <source>простая</source>
        <translation>simple</translation>
    </message>
    <message>
        <source>данные</source>
        <translation>data</translation>
    </message>
    <message>
        <source>переход</source>
        <translation>jump</translation>
    </message>
    <message>
        <source>Всего обращений к страницам: %1; показаны первые %2 из %1.</source>
        <translation>Page references in all: %1; the first %2 of %1 are shown.</translation>
    </message>
    <message>
        <source>Всего обращений к страницам: %1; показаны все.</source>
        <translation>Page references in all: %1; all are shown.</translation>
    </message>
    <message>
        <source>Отчёт о прогоне</source>
        <translation>Run Report</translation>
    </message>
    <message>
        <source>Симулятор виртуальной памяти · составлен %1</source>
        <translation>Virtual Memory Simulator · made on %1</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Количество виртуальных страниц</source>
        <translation>Number of virtual pages</translation>
    </message>
    <message>
        <source>Количество операций перехода в сегменте команд</source>
        <translation>Number of jump instructions in the code segment</translation>
    </message>
    <message>
        <source>Количество операций доступа к данным</source>
        <translation>Number of data access instructions</translation>
    </message>
    <message>
        <source>Количество кадров (выделенных физических страниц)</source>
        <translation>Number of frames (allocated physical pages)</translation>
    </message>
    <message>
        <source>Размер страницы, КБ</source>
        <translation>Page size, KB</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Выполнено команд</source>
        <translation>Instructions executed</translation>
    </message>
    <message>
        <source>Обращений к страницам</source>
        <translation>Page references</translation>
    </message>
    <message>
        <source>Страничных прерываний</source>
        <translation>Page faults</translation>
    </message>
    <message>
        <source>Доля прерываний</source>
        <translation>Fault ratio</translation>
    </message>
    <message>
        <source>Стратегии</source>
        <translation>Strategies</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Проверка знаний</source>
        <translation>Self-Check</translation>
    </message>
    <message>
        <source>Сравнение стратегий</source>
        <translation>Strategy Comparison</translation>
    </message>
    <message>
        <source>Стратегии повторяют обращения прогона с той же памяти, что и загрузка: страницы 0–%1 в кадрах с теми же номерами.</source>
        <translation>The strategies replay the references of the run from the memory the Load leaves: pages 0–%1 in the frames of the same numbers.</translation>
    </message>
    <message>
        <source>Стратегии повторяют обращения прогона с той же памяти, что и загрузка: страница 0 в кадре 0.</source>
        <translation>The strategies replay the references of the run from the memory the Load leaves: page 0 in frame 0.</translation>
    </message>
    <message>
        <source>Прерывания</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>Окно программы</source>
        <translation>Program Window</translation>
    </message>
    <message>
        <source>Трасса прогона</source>
        <translation>Trace of the Run</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Кадр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Выгружена</source>
        <translation>Evicted</translation>
    </message>
    <message>
        <source>Прерываний</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>прерывание</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>Симулятор виртуальной памяти</source>
        <translation>Virtual Memory Simulator</translation>
    </message>
    <message>
        <source>Отчёт о прогоне · %1</source>
        <translation>Run Report · %1</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>данные, стр. %1</source>
        <translation>data, page %1</translation>
    </message>
    <message>
        <source>команда, стр. %1</source>
        <translation>instruction, page %1</translation>
    </message>
    <message>
        <source>%1: попадание или прерывание</source>
        <translation>%1: hit or fault</translation>
    </message>
    <message>
        <source>%1: выгружаемая страница</source>
        <translation>%1: evicted page</translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation>p. %1</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Файл задания</source>
        <translation>Task file</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Верный ответ</source>
        <translation>Right answer</translation>
    </message>
    <message>
        <source>Попыток</source>
        <translation>Tries</translation>
    </message>
    <message>
        <source>Отметка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>✗ неверно</source>
        <translation>✗ wrong</translation>
    </message>
    <message>
        <source>без ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Всего вопросов: %1; показаны первые %2.</source>
        <translation>Questions in all: %1; the first %2 are shown.</translation>
    </message>
    <message>
        <source>Форма проверки: %1</source>
        <translation>Check mode: %1</translation>
    </message>
</context>
<context>
    <name>SavePictureDialog</name>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Папка:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Тип файла:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>(Нет)</source>
        <translation>(None)</translation>
    </message>
</context>
<context>
    <name>SimulatorFeatures</name>
    <message>
        <source>Прогон</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>StackDistanceChart</name>
    <message>
        <source>Расстояние %1</source>
        <translation>Distance %1</translation>
    </message>
    <message>
        <source>Расстояния %1–%2</source>
        <translation>Distances %1–%2</translation>
    </message>
    <message>
        <source>Расстояния в стеке и рабочее множество</source>
        <translation>Stack distances and working set</translation>
    </message>
    <message>
        <source>Виды: расстояния в стеке, рабочее множество</source>
        <translation>Views: stack distances, working set</translation>
    </message>
    <message>
        <source>Расстояния в стеке</source>
        <translation>Stack distances</translation>
    </message>
    <message>
        <source>Рабочее множество</source>
        <translation>Working set</translation>
    </message>
    <message>
        <source>Окно &amp;τ, обращений:</source>
        <translation>Window &amp;τ, references:</translation>
    </message>
    <message>
        <source>Окно рабочего множества τ, обращений</source>
        <translation>Working-set window τ, references</translation>
    </message>
    <message>
        <source>График размера рабочего множества</source>
        <translation>Working-set size chart</translation>
    </message>
    <message>
        <source>Обращения</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Страниц в рабочем множестве</source>
        <translation>Pages in the working set</translation>
    </message>
    <message>
        <source>Обращение</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Сводка расстояний и рабочего множества</source>
        <translation>Summary of distances and working set</translation>
    </message>
    <message>
        <source>w(t, τ), τ = %1</source>
        <translation>w(t, τ), τ = %1</translation>
    </message>
    <message>
        <source>Нет обращений.</source>
        <translation>No references.</translation>
    </message>
    <message>
        <source>%1 (обращений: %2)</source>
        <translation>%1 (references: %2)</translation>
    </message>
    <message>
        <source>Обращений: %1, из них первых обращений к страницам: %2.</source>
        <translation>References: %1, of them first references to pages: %2.</translation>
    </message>
    <message>
        <source>Чаще всего расстояния в стеке: %1.</source>
        <translation>Most frequent stack distances: %1.</translation>
    </message>
    <message>
        <source>LRU с числом кадров %1: сбоев %2.</source>
        <translation>LRU with %1 frames: %2 faults.</translation>
    </message>
    <message>
        <source>Рабочее множество при τ = %1: среднее число страниц %2, наибольшее %3.</source>
        <translation>Working set at τ = %1: %2 pages on average, at most %3.</translation>
    </message>
    <message>
        <source>Обращений: %1</source>
        <translation>References: %1</translation>
    </message>
    <message>
        <source>Первые обращения к страницам: %1</source>
        <translation>First references to pages: %1</translation>
    </message>
    <message>
        <source>%1, обращений: %2</source>
        <translation>%1, references: %2</translation>
    </message>
    <message>
        <source>Окно рабочего множества τ: %1</source>
        <translation>Working-set window τ: %1</translation>
    </message>
    <message>
        <source>Средний размер рабочего множества: %1</source>
        <translation>Average working-set size: %1</translation>
    </message>
    <message>
        <source>Наибольший размер рабочего множества: %1</source>
        <translation>Largest working-set size: %1</translation>
    </message>
    <message>
        <source>Сколько обращений попадает на каждой глубине стека LRU, и сколько разных страниц в окне последних обращений</source>
        <translation>How many references hit at each depth of the LRU stack, and how many distinct pages the window of the latest references holds</translation>
    </message>
    <message>
        <source>Рабочее множество считается по стольким последним обращениям</source>
        <translation>The working set is counted over this many latest references</translation>
    </message>
    <message>
        <source>Обращения, первые обращения, частые расстояния и размер рабочего множества</source>
        <translation>References, first references, frequent distances and the size of the working set</translation>
    </message>
</context>
<context>
    <name>StackDistancePlot</name>
    <message>
        <source>Гистограмма расстояний в стеке LRU</source>
        <translation>Histogram of LRU stack distances</translation>
    </message>
    <message>
        <source>%1, обращений: %2</source>
        <translation>%1, references: %2</translation>
    </message>
    <message>
        <source>Нет обращений</source>
        <translation>No references</translation>
    </message>
    <message>
        <source>Расстояние в стеке LRU</source>
        <translation>LRU stack distance</translation>
    </message>
    <message>
        <source>Обращения</source>
        <translation>References</translation>
    </message>
    <message>
        <source>попадания (кадров: %1)</source>
        <translation>hits (frames: %1)</translation>
    </message>
    <message>
        <source>сбои (кадров: %1)</source>
        <translation>faults (frames: %1)</translation>
    </message>
    <message>
        <source>первые обращения: %1</source>
        <translation>first references: %1</translation>
    </message>
</context>
<context>
    <name>StartHint</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;С чего начать&lt;/b&gt;&lt;/p&gt;&lt;p&gt;1. «Инициализация → Параметры Симулятора…» (Ctrl+N): задайте пять чисел.&lt;/p&gt;&lt;p&gt;2. «Загрузка» (Ctrl+L): страницы 0, 1, 2, … займут кадры 0, 1, 2, …&lt;/p&gt;&lt;p&gt;3. «Выполнение» (меню, кнопка или F5): одна команда за щелчок.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Where to begin&lt;/b&gt;&lt;/p&gt;&lt;p&gt;1. “Initialize → Simulator Parameters…” (Ctrl+N): enter five numbers.&lt;/p&gt;&lt;p&gt;2. “Load” (Ctrl+L): pages 0, 1, 2, … take frames 0, 1, 2, …&lt;/p&gt;&lt;p&gt;3. “Run” (the menu, the button or F5): one instruction per click.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Подсказка на месте листинга, пока параметры не заданы</source>
        <translation>A hint in the place of the listing while no parameters are set</translation>
    </message>
</context>
<context>
    <name>StatisticsBox</name>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Сравнить стратегии</source>
        <translation>Compare Strategies</translation>
    </message>
    <message>
        <source>Загрузите программу командой «Загрузка» (Ctrl+L).</source>
        <translation>Load the program with “Load” (Ctrl+L).</translation>
    </message>
    <message>
        <source>Задайте параметры: «Инициализация → Параметры Симулятора…» (Ctrl+N).</source>
        <translation>Set the parameters: “Initialize → Simulator Parameters…” (Ctrl+N).</translation>
    </message>
    <message>
        <source>Выполнено команд: —</source>
        <translation>Instructions executed: —</translation>
    </message>
    <message>
        <source>Обращений к страницам: —</source>
        <translation>Page references: —</translation>
    </message>
    <message>
        <source>Страничных прерываний: —</source>
        <translation>Page faults: —</translation>
    </message>
    <message>
        <source>Выполнено команд: %1</source>
        <translation>Instructions executed: %1</translation>
    </message>
    <message>
        <source>Обращений к страницам: %1</source>
        <translation>Page references: %1</translation>
    </message>
    <message>
        <source>Страничных прерываний: %1 (%2 %)</source>
        <translation>Page faults: %1 (%2%)</translation>
    </message>
    <message>
        <source>Итоги прогона с последней загрузки и объяснение последнего шага</source>
        <translation>Totals of the run since the last Load and the explanation of the last step</translation>
    </message>
    <message>
        <source>Объяснение шага</source>
        <translation>Step explanation</translation>
    </message>
    <message>
        <source>Открывает окно сравнения стратегий на обращениях этого прогона</source>
        <translation>Opens the strategy comparison window on the references of this run</translation>
    </message>
    <message>
        <source>Объяснение последней команды</source>
        <translation>Explanation of the last step</translation>
    </message>
</context>
<context>
    <name>StepExplanation</name>
    <message>
        <source>шаг %1</source>
        <translation>step %1</translation>
    </message>
    <message>
        <source>не обращались</source>
        <translation>not referenced</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>стр. %1 — %2</source>
        <translation>page %1 — %2</translation>
    </message>
    <message>
        <source>LRU: её последнее обращение давнее всех — шаг %1</source>
        <translation>LRU: its last reference is the oldest — step %1</translation>
    </message>
    <message>
        <source>LRU: к ней не обращались после Загрузки (из таких первым уходит кадр с меньшим номером)</source>
        <translation>LRU: it has not been referenced since the Load (of such pages the one in the lower-numbered frame goes first)</translation>
    </message>
    <message>
        <source>LRU: к ней не обращались после Загрузки</source>
        <translation>LRU: it has not been referenced since the Load</translation>
    </message>
    <message>
        <source>с Загрузки</source>
        <translation>since the Load</translation>
    </message>
    <message>
        <source>LFU: наименьший счётчик — %1, у кадра %2.</source>
        <translation>LFU: the smallest counter, %1, is that of frame %2.</translation>
    </message>
    <message>
        <source>кадр %1 — %2</source>
        <translation>frame %1 — %2</translation>
    </message>
    <message>
        <source>с Загрузки, номер меньше</source>
        <translation>since the Load, lower number</translation>
    </message>
    <message>
        <source>LFU: наименьший счётчик — %1, у кадров %2; первым до него дошёл кадр %3 (%4; %5) — последняя строка таблицы.</source>
        <translation>LFU: the smallest counter, %1, is that of frames %2; frame %3 reached it first (%4; %5) — the last row of the table.</translation>
    </message>
    <message>
        <source>Счётчик принадлежит кадру: стр. %1 наследует %2, с этим обращением — %3.</source>
        <translation>The counter belongs to the frame: page %1 inherits %2, with this reference %3.</translation>
    </message>
    <message>
        <source>RND: кадр выбран случайно среди кадров 0–%1.</source>
        <translation>RND: the frame was chosen at random among frames 0–%1.</translation>
    </message>
    <message>
        <source>RND: кадр %1 — единственный.</source>
        <translation>RND: frame %1 is the only one.</translation>
    </message>
    <message>
        <source>CLOCK: стрелка стояла на кадре %1, и его бит обращения был сброшен.</source>
        <translation>CLOCK: the hand stood at frame %1, and its reference bit was clear.</translation>
    </message>
    <message>
        <source> (всего %1)</source>
        <translation> (%1 in all)</translation>
    </message>
    <message>
        <source>CLOCK: стрелка сбросила бит обращения кадра %1 и остановилась на кадре %2 — его бит был сброшен.</source>
        <translation>CLOCK: the hand cleared the reference bit of frame %1 and stopped at frame %2 — its bit was clear.</translation>
    </message>
    <message>
        <source>CLOCK: стрелка сбросила биты обращения кадров %1, обошла круг и остановилась на кадре %2 — его бит она уже сбросила.</source>
        <translation>CLOCK: the hand cleared the reference bits of frames %1, went full circle and stopped at frame %2 — it had cleared its bit already.</translation>
    </message>
    <message>
        <source>CLOCK: стрелка сбросила биты обращения кадров %1 и остановилась на кадре %2 — его бит был сброшен.</source>
        <translation>CLOCK: the hand cleared the reference bits of frames %1 and stopped at frame %2 — its bit was clear.</translation>
    </message>
    <message>
        <source>стр. %1 в памяти (кадр %2) — попадание</source>
        <translation>page %1 in memory (frame %2) — hit</translation>
    </message>
    <message>
        <source>при обращении к данным</source>
        <translation>on the data access</translation>
    </message>
    <message>
        <source>при выборке следующей команды</source>
        <translation>on fetching the next instruction</translation>
    </message>
    <message>
        <source>Стр. %1 — страничное прерывание %2: загружена в кадр %3, выгружена стр. %4</source>
        <translation>Page %1 — page fault %2: loaded into frame %3, page %4 evicted</translation>
    </message>
    <message>
        <source>Обращений к памяти не было.</source>
        <translation>No memory reference was made.</translation>
    </message>
    <message>
        <source>Загрузка: страницы 0–%1 в кадрах 0–%1; стр. 0 в памяти — попадание.</source>
        <translation>Load: pages 0–%1 in frames 0–%1; page 0 in memory — hit.</translation>
    </message>
    <message>
        <source>Конец файла: следующей команды нет, обращений к памяти не было.</source>
        <translation>End of file: there is no next instruction; no memory reference was made.</translation>
    </message>
    <message>
        <source>FIFO: из страниц в памяти она загружена первой — на шаге %1</source>
        <translation>FIFO: of the pages in memory it was loaded first — at step %1</translation>
    </message>
    <message>
        <source>FIFO: из страниц в памяти она загружена первой — при Загрузке</source>
        <translation>FIFO: of the pages in memory it was loaded first — at the Load</translation>
    </message>
    <message>
        <source>, раньше стр. %1 того же шага: команда сначала обращается к данным, затем выбирается следующая.</source>
        <translation>, before page %1 of the same step: an instruction first accesses the data, then the next one is fetched.</translation>
    </message>
    <message>
        <source>, как и стр. %1; Загрузка заполняет кадры по порядку с 0, поэтому из них первой уходит страница кадра с меньшим номером.</source>
        <translation>, as was page %1; the Load fills the frames in order from 0, so of them the page in the lower-numbered frame goes first.</translation>
    </message>
</context>
<context>
    <name>StrategyReplay</name>
    <message>
        <source>Вытесняется кадр, к которому дольше всех не было обращений (последний в списке LRU); после загрузки список идёт от последнего кадра к кадру 0, и первым вытесняется кадр 0. При пустой памяти кадры заполняются по порядку номеров, и заполненный кадр встаёт в начало списка, как при подкачке.</source>
        <translation>The frame not referenced for the longest time is evicted (the last in the LRU list); after the Load the list runs from the last frame to frame 0, so frame 0 is evicted first. With empty memory the frames are filled in the order of their numbers, and a frame filled goes to the front of the list, as when a page is brought in.</translation>
    </message>
    <message>
        <source>Вытесняется кадр с наименьшим счётчиком обращений, из равных — тот, что раньше достиг своего значения (последняя строка таблицы LFU); после загрузки все счётчики равны 0, и первым вытесняется кадр 0. Счётчик принадлежит кадру: подкачка новой страницы его не сбрасывает.</source>
        <translation>The frame with the smallest reference counter is evicted, of equal ones the one that reached its value first (the last row of the LFU table); after the Load every counter is 0, so frame 0 is evicted first. The counter belongs to the frame: bringing a new page in does not reset it.</translation>
    </message>
    <message>
        <source>Вытесняется кадр, страница в котором подкачана раньше всех, так что кадры вытесняются по кругу: 0, 1, 2, … Попадания очередь не меняют.</source>
        <translation>The frame whose page was brought in earliest is evicted, so the frames are evicted in a circle: 0, 1, 2, … Hits do not change the queue.</translation>
    </message>
    <message>
        <source>Оптимальная</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Вытесняется страница, следующее обращение к которой наступит позже всех; страницы, к которым обращений больше не будет, — в первую очередь, из них — в кадре с наименьшим номером.</source>
        <translation>The page whose next reference comes latest is evicted; pages never referenced again go first, of them the one in the lowest-numbered frame.</translation>
    </message>
    <message>
        <source>Каждое обращение ставит бит обращения кадра, подкачанная страница получает поставленный бит. При сбое стрелка (вначале на кадре 0) сбрасывает поставленные биты до первого кадра со сброшенным битом, заменяет в нём страницу и встаёт на следующий кадр.</source>
        <translation>Every reference sets the frame&apos;s reference bit; a page brought in gets its bit set. On a fault the hand (at frame 0 at first) clears the set bits up to the first frame whose bit is clear, replaces the page in it and moves on to the next frame.</translation>
    </message>
    <message>
        <source>У кадра 8-битный счётчик и бит обращения; после 8-го, 16-го, … обращения все счётчики сдвигаются вправо, бит входит в старший разряд и сбрасывается. Подкачанная страница получает счётчик 0x80 со сброшенным битом (вызвавшее сбой обращение бит не ставит); вытесняется кадр с наименьшим счётчиком, из равных — с наименьшим номером.</source>
        <translation>Each frame has an 8-bit counter and a reference bit; after the 8th, 16th, … reference every counter shifts right, and the bit goes into its highest bit and is cleared. A page brought in gets the counter 0x80 with its bit clear (the reference that faulted does not set the bit); the frame with the smallest counter is evicted, of equal ones the lowest-numbered.</translation>
    </message>
    <message>
        <source>Вытесняется случайный кадр; генератор splitmix64 задаётся зерном, и одно зерно даёт один и тот же результат на любой машине.</source>
        <translation>A random frame is evicted; the splitmix64 generator starts from a seed, and one seed gives the same result on any machine.</translation>
    </message>
    <message>
        <source>Вытесняется кадр, к которому обращались последним (первый в списке LRU): только что использованная страница уходит первой. Список тот же, что у LRU: после загрузки он идёт от последнего кадра к кадру 0, и до первого обращения первым вытесняется последний кадр; при пустой памяти кадры заполняются по порядку номеров.</source>
        <translation>The frame referenced most recently is evicted (the first in the LRU list): the page just used leaves first. The list is LRU&apos;s: after a Load it runs from the last frame down to frame 0, so before any reference the last frame goes first; in empty memory the frames fill in the order of their numbers.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Продукт</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Виртуальная память  страничной организации
 с прямым отображением</source>
        <translation>Paged virtual memory
with direct mapping</translation>
    </message>
    <message>
        <source>Разработка:</source>
        <translation>Development:</translation>
    </message>
    <message>
        <source>Команда проекта</source>
        <translation>Project team</translation>
    </message>
    <message>
        <source>Тестирование:</source>
        <translation>Testing:</translation>
    </message>
    <message>
        <source>Группа тестирования</source>
        <translation>Testing team</translation>
    </message>
    <message>
        <source>Оформление:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Группа оформления</source>
        <translation>Design team</translation>
    </message>
    <message>
        <source>Сопровождение:</source>
        <translation>Maintenance:</translation>
    </message>
    <message>
        <source>Авторы</source>
        <translation>Authors</translation>
    </message>
    <message>
        <source>Симулятор Виртуальной Памяти</source>
        <translation>Virtual Memory Simulator</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрывает окно «Авторы»</source>
        <translation>Closes the “Authors” window</translation>
    </message>
</context>
<context>
    <name>TCompareDialog</name>
    <message>
        <source>Сравнение стратегий</source>
        <translation>Strategy Comparison</translation>
    </message>
    <message>
        <source>Начальная память:</source>
        <translation>Initial memory:</translation>
    </message>
    <message>
        <source>как после загрузки (как в прогоне)</source>
        <translation>as after the Load (as in the run)</translation>
    </message>
    <message>
        <source>пустые кадры (как в учебниках)</source>
        <translation>empty frames (as in textbooks)</translation>
    </message>
    <message>
        <source>Страницы 0 … n−1 уже в кадрах 0 … n−1, списки такие, какими их строит загрузка; первое обращение — обращение загрузки к стр. 0.</source>
        <translation>Pages 0 … n−1 are in frames 0 … n−1 already, the lists as the Load builds them; the first reference is the Load&apos;s reference to page 0.</translation>
    </message>
    <message>
        <source>Кадры пусты; первые n разных страниц занимают их по порядку без вытеснения, и каждое такое обращение — страничное прерывание.</source>
        <translation>The frames are empty; the first n different pages take them in turn without eviction, and each of those references is a page fault.</translation>
    </message>
    <message>
        <source>С какой памяти начинают стратегии; прогон всегда начинается как после загрузки.</source>
        <translation>The memory the strategies start from; the run itself always starts as after the Load.</translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation>Strategy</translation>
    </message>
    <message>
        <source>Прерывания</source>
        <translation>Faults</translation>
    </message>
    <message>
        <source>Доля прерываний</source>
        <translation>Fault ratio</translation>
    </message>
    <message>
        <source>Прерывания самого прогона, со всеми сменами стратегии и строк.</source>
        <translation>The faults of the run itself, with every change of strategy and row.</translation>
    </message>
    <message>
        <source>По ходу прогона</source>
        <translation>Over the run</translation>
    </message>
    <message>
        <source>Прерывания и число кадров</source>
        <translation>Faults and number of frames</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save Chart…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ваш запуск</source>
        <translation>Your run</translation>
    </message>
    <message>
        <source>Все стратегии начинают с той же памяти, что и загрузка (страницы 0–%1 в кадрах с теми же номерами).</source>
        <translation>All strategies start from the memory the Load leaves (pages 0–%1 in the frames of the same numbers).</translation>
    </message>
    <message>
        <source>Стратегии начинают с пустых кадров; прогон — с памяти после загрузки.</source>
        <translation>The strategies start from empty frames; the run from the memory after the Load.</translation>
    </message>
    <message>
        <source>Обращений к страницам с последней загрузки: %1; кадров: %2. %3</source>
        <translation>Page references since the last Load: %1; frames: %2. %3</translation>
    </message>
    <message>
        <source>LFU здесь считает обращения кадра, а не страницы: подкачанная страница наследует счётчик своего кадра (в учебниках у новой страницы счётчик начинается с 1). AGING лишь приближает LRU: обращения входят в счётчики только при сдвиге, раз в 8 обращений, а из равных счётчиков уходит кадр с меньшим номером; о недавних обращениях он узнаёт с опозданием, поэтому вытесняет нужные страницы чаще и даёт больше прерываний, чем LRU.</source>
        <translation>LFU here counts the references of a frame, not of a page: a page brought in inherits its frame&apos;s counter (in textbooks a new page&apos;s counter starts at 1). AGING only approximates LRU: references enter the counters only at a shift, once every 8 references, and of equal counters the frame with the lower number goes; it learns of recent references late, so it evicts needed pages more often and gives more faults than LRU.</translation>
    </message>
    <message>
        <source>Что считают LFU и AGING</source>
        <translation>What LFU and AGING count</translation>
    </message>
    <message>
        <source>Прерывания по стратегиям</source>
        <translation>Faults by strategy</translation>
    </message>
    <message>
        <source>Начальная память</source>
        <translation>Initial memory</translation>
    </message>
    <message>
        <source>Два вида: по ходу прогона и прерывания при каждом числе кадров</source>
        <translation>Two views: over the run, and the faults with each number of frames</translation>
    </message>
    <message>
        <source>Прерывания по ходу прогона</source>
        <translation>Faults over the run</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save Chart</translation>
    </message>
    <message>
        <source>Сохраняет показанный график в файл PNG или SVG</source>
        <translation>Saves the chart shown to a PNG or SVG file</translation>
    </message>
    <message>
        <source>Закрывает окно сравнения стратегий</source>
        <translation>Closes the strategy comparison window</translation>
    </message>
</context>
<context>
    <name>TSimParamDialog</name>
    <message>
        <source>Сколько виртуальных страниц занимает программа: от 1 до %1; страницы, умноженные на размер страницы в КБ, — не больше %1.</source>
        <translation>How many virtual pages the program takes: 1 to %1; the pages times the page size in KB must not exceed %1.</translation>
    </message>
    <message>
        <source>Сколько команд перехода будет в листинге: от 1 до %1.</source>
        <translation>How many jump instructions the listing will have: 1 to %1.</translation>
    </message>
    <message>
        <source>Сколько команд обращения к данным будет в листинге: от 1 до %1.</source>
        <translation>How many data access instructions the listing will have: 1 to %1.</translation>
    </message>
    <message>
        <source>Сколько физических страниц (кадров) выделяет программе ОС: от 1 до %1, меньше, чем виртуальных страниц.</source>
        <translation>How many physical pages (frames) the OS gives the program: 1 to %1, fewer than the virtual pages.</translation>
    </message>
    <message>
        <source>Размер страницы и кадра в килобайтах: от 1 до %1.</source>
        <translation>The size of a page and of a frame in kilobytes: 1 to %1.</translation>
    </message>
    <message>
        <source>Параметры симулятора</source>
        <translation>Simulator Parameters</translation>
    </message>
    <message>
        <source>Параметры файла</source>
        <translation>File Parameters</translation>
    </message>
    <message>
        <source>Параметры памяти</source>
        <translation>Memory Parameters</translation>
    </message>
    <message>
        <source>Количество виртуальных страниц:</source>
        <translation>Number of virtual pages:</translation>
    </message>
    <message>
        <source>Количество операций перехода в сегменте команд:</source>
        <translation>Number of jumps in the code segment:</translation>
    </message>
    <message>
        <source>Количество операций доступа к файлам:</source>
        <translation>Number of data accesses:</translation>
    </message>
    <message>
        <source>Количество выделенных физических страниц :</source>
        <translation>Number of physical pages (frames):</translation>
    </message>
    <message>
        <source>Размер страницы (в килобайтах) :</source>
        <translation>Page size (in kilobytes):</translation>
    </message>
    <message>
        <source>Размер файла для моделирования </source>
        <translation>Size of the program file to simulate</translation>
    </message>
    <message>
        <source>Количество переходов в файле</source>
        <translation>Number of jumps in the file</translation>
    </message>
    <message>
        <source>Размер страниц (виртуальных и физических) </source>
        <translation>Size of the pages (virtual pages and frames)</translation>
    </message>
    <message>
        <source>Количество  физических страниц  выделенных OS для работы</source>
        <translation>Number of physical pages (frames) the OS allocates for the run</translation>
    </message>
    <message>
        <source>Принять</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Неверный размер рабочего файла !!! </source>
        <translation>Invalid size of the program file!</translation>
    </message>
    <message>
        <source>Размер страниц не может быть 0 !!! </source>
        <translation>The page size cannot be 0!</translation>
    </message>
    <message>
        <source>Количество физических страниц не может быть 0 !!! </source>
        <translation>The number of physical pages (frames) cannot be 0!</translation>
    </message>
    <message>
        <source>Количество переходов должно быть больше 0</source>
        <translation>The number of jumps must be greater than 0</translation>
    </message>
    <message>
        <source>Количество требуемых Виртуальных Страниц меньше количества физических !!! %1( невозможна откачка страниц )</source>
        <translation>The number of virtual pages must be greater than the number of frames!%1(otherwise no page is ever evicted)</translation>
    </message>
    <message>
        <source>Количество обращений должно быть больше 0</source>
        <translation>The number of data accesses must be greater than 0</translation>
    </message>
    <message>
        <source>Количество виртуальных страниц</source>
        <translation>Number of virtual pages</translation>
    </message>
    <message>
        <source>Размер страницы (в килобайтах)</source>
        <translation>Page size (in kilobytes)</translation>
    </message>
    <message>
        <source>Количество физических страниц</source>
        <translation>Number of physical pages (frames)</translation>
    </message>
    <message>
        <source>Количество переходов</source>
        <translation>Number of jumps</translation>
    </message>
    <message>
        <source>Количество обращений</source>
        <translation>Number of data accesses</translation>
    </message>
    <message>
        <source>%1: допустимы значения от 1 до %2</source>
        <translation>%1: the allowed values are 1 to %2</translation>
    </message>
    <message>
        <source>Количество виртуальных страниц, умноженное на размер страницы (в килобайтах), не может быть больше %1: в файле не может быть больше 65535 команд</source>
        <translation>The number of virtual pages times the page size (in kilobytes) cannot exceed %1: a file cannot hold more than 65535 instructions</translation>
    </message>
    <message>
        <source>Два листа: параметры файла и параметры памяти</source>
        <translation>Two pages: the file parameters and the memory parameters</translation>
    </message>
    <message>
        <source>Принимает параметры и создаёт новый листинг</source>
        <translation>Accepts the parameters and makes a new listing</translation>
    </message>
    <message>
        <source>Закрывает окно, не меняя параметров</source>
        <translation>Closes the window without changing the parameters</translation>
    </message>
</context>
<context>
    <name>TVMSimulator</name>
    <message>
        <source>Простая команда</source>
        <translation>Simple instruction</translation>
    </message>
    <message>
        <source>Доступ к данным</source>
        <translation>Data access</translation>
    </message>
    <message>
        <source>Передача управления</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source> Конец Файла... </source>
        <translation> End of File... </translation>
    </message>
    <message>
        <source>Физическая страница %1 не найдена в таблице страниц.</source>
        <translation>Frame %1 was not found in the page table.</translation>
    </message>
    <message>
        <source>Вирт. стр.</source>
        <translation>Virt. page</translation>
    </message>
    <message>
        <source>Смещение</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Номер вирт. стр. </source>
        <translation>Virt. page no. </translation>
    </message>
    <message>
        <source>Вирт. адрес(DISK)</source>
        <translation>Virt. page(DISK)</translation>
    </message>
    <message>
        <source>Физ. адрес(MEM)</source>
        <translation>Frame(MEM)</translation>
    </message>
    <message>
        <source>Счетчик</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>Физ. стр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Симулятор Виртуальной Памяти</source>
        <translation>Virtual Memory Simulator</translation>
    </message>
    <message>
        <source>Инициализация</source>
        <translation>Initialize</translation>
    </message>
    <message>
        <source>Параметры Симулятора</source>
        <translation>Simulator Parameters</translation>
    </message>
    <message>
        <source>Сброс параметров</source>
        <translation>Reset Parameters</translation>
    </message>
    <message>
        <source>Загрузка</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Выполнение</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Авторы</source>
        <translation>Authors</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Содержание файла</source>
        <translation>File Contents</translation>
    </message>
    <message>
        <source>Таблица Виртуальных Страниц</source>
        <translation>Virtual Page Table</translation>
    </message>
    <message>
        <source>LRU Стек</source>
        <translation>LRU Stack</translation>
    </message>
    <message>
        <source>LFU Стек</source>
        <translation>LFU Stack</translation>
    </message>
    <message>
        <source>FIFO Стек</source>
        <translation>FIFO Stack</translation>
    </message>
    <message>
        <source>Физ. стр.</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>Стратегия отгрузки</source>
        <translation>Replacement Strategy</translation>
    </message>
    <message>
        <source>Один шаг назад</source>
        <translation>One Step Back</translation>
    </message>
    <message>
        <source>Вы всегда можете изменить 
ход выполнения программы,
выделив строку, которую
хотите исполнить и  нажав
кнопку &quot;Выполнение&quot;</source>
        <translation>You can always change the
course of the program by
selecting the row you
want to execute and
pressing the &quot;Run&quot; button</translation>
    </message>
    <message>
        <source>Листинг программы, которую выполняет симулятор</source>
        <translation>The listing of the program the simulator runs</translation>
    </message>
    <message>
        <source>Листинг программы</source>
        <translation>Program listing</translation>
    </message>
    <message>
        <source>Команды программы по строкам; выделенная строка выполнится следующей</source>
        <translation>The program&apos;s instructions by rows; the selected row runs next</translation>
    </message>
    <message>
        <source>Виртуальные страницы программы и кадры, в которых они находятся</source>
        <translation>The program&apos;s virtual pages and the frames that hold them</translation>
    </message>
    <message>
        <source>Таблица виртуальных страниц</source>
        <translation>Virtual page table</translation>
    </message>
    <message>
        <source>Для каждой виртуальной страницы: в памяти ли она и в каком кадре</source>
        <translation>For each virtual page: whether it is in memory, and in which frame</translation>
    </message>
    <message>
        <source>Стек стратегии</source>
        <translation>Strategy stack</translation>
    </message>
    <message>
        <source>Порядок кадров, по которому стратегия выбирает кадр для замены</source>
        <translation>The order of the frames by which the strategy chooses the frame to replace</translation>
    </message>
    <message>
        <source>Кадры от последнего обращения к самому давнему</source>
        <translation>The frames from the latest reference to the oldest</translation>
    </message>
    <message>
        <source>Кадры и число обращений к каждому</source>
        <translation>The frames and the number of references to each</translation>
    </message>
    <message>
        <source>Кадры в порядке загрузки страниц в них</source>
        <translation>The frames in the order their pages were loaded</translation>
    </message>
    <message>
        <source>Выполняет выделенную строку листинга</source>
        <translation>Runs the selected row of the listing</translation>
    </message>
    <message>
        <source>Отменяет последнюю выполненную команду</source>
        <translation>Undoes the last step run</translation>
    </message>
    <message>
        <source>Сохраняет изображение окна в файл</source>
        <translation>Saves a picture of the window to a file</translation>
    </message>
    <message>
        <source>Стратегия выбора кадра для замены при страничном прерывании</source>
        <translation>The strategy that chooses the frame to replace at a page fault</translation>
    </message>
    <message>
        <source>Стратегия отгрузки %1</source>
        <translation>Replacement strategy %1</translation>
    </message>
</context>
<context>
    <name>TaskFile</name>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>логическое значение</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>число</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>строка</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>массив</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>объект</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>объект не закрыт</source>
        <translation>an object is not closed</translation>
    </message>
    <message>
        <source>после имени поля нет двоеточия</source>
        <translation>no colon after a field name</translation>
    </message>
    <message>
        <source>массив не закрыт</source>
        <translation>an array is not closed</translation>
    </message>
    <message>
        <source>между значениями нет запятой</source>
        <translation>no comma between values</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>invalid value</translation>
    </message>
    <message>
        <source>файл оборван посреди числа</source>
        <translation>the file ends in the middle of a number</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>недопустимая escape-последовательность</source>
        <translation>invalid escape sequence</translation>
    </message>
    <message>
        <source>строка не в кодировке UTF-8</source>
        <translation>a string not in UTF-8</translation>
    </message>
    <message>
        <source>строка не закрыта</source>
        <translation>a string is not closed</translation>
    </message>
    <message>
        <source>ожидается объект</source>
        <translation>an object is expected</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nesting too deep</translation>
    </message>
    <message>
        <source>документ слишком велик</source>
        <translation>the document is too large</translation>
    </message>
    <message>
        <source>лишние символы после конца документа</source>
        <translation>extra characters after the end of the document</translation>
    </message>
    <message>
        <source>ошибка разбора</source>
        <translation>parse error</translation>
    </message>
    <message>
        <source>нет поля %1</source>
        <translation>no field %1</translation>
    </message>
    <message>
        <source>поле %1: ожидается целое число, а не %2</source>
        <translation>field %1: an integer is expected, not %2</translation>
    </message>
    <message>
        <source>поле %1: число %2 слишком велико</source>
        <translation>field %1: the number %2 is too large</translation>
    </message>
    <message>
        <source>строка %1 листинга</source>
        <translation>row %1 of the listing</translation>
    </message>
    <message>
        <source>%1: ожидается объект JSON, а не %2</source>
        <translation>%1: a JSON object is expected, not %2</translation>
    </message>
    <message>
        <source>%1: нет поля %2</source>
        <translation>%1: no field %2</translation>
    </message>
    <message>
        <source>%1: поле %2 должно быть строкой, а не %3</source>
        <translation>%1: field %2 must be a string, not %3</translation>
    </message>
    <message>
        <source>%1: лишнее поле %2 у команды %3</source>
        <translation>%1: extra field %2 for the command %3</translation>
    </message>
    <message>
        <source>параметр %1 (%2) = %3: допустимы значения от 1 до %4</source>
        <translation>parameter %1 (%2) = %3: the values allowed are 1 to %4</translation>
    </message>
    <message>
        <source>строк в листинге: %1, а должно быть %2 (виртуальных страниц: %3, команд на странице: %4)</source>
        <translation>rows in the listing: %1, but there must be %2 (virtual pages: %3, instructions per page: %4)</translation>
    </message>
    <message>
        <source>количество виртуальных страниц</source>
        <translation>number of virtual pages</translation>
    </message>
    <message>
        <source>размер страницы в КБ</source>
        <translation>page size in KB</translation>
    </message>
    <message>
        <source>количество кадров</source>
        <translation>number of frames</translation>
    </message>
    <message>
        <source>количество переходов</source>
        <translation>number of jumps</translation>
    </message>
    <message>
        <source>количество обращений к данным</source>
        <translation>number of data accesses</translation>
    </message>
    <message>
        <source>параметр %1 = %2 не меньше числа виртуальных страниц %3: кадров должно быть меньше, чем страниц, иначе страницы не откачиваются</source>
        <translation>parameter %1 = %2 is not less than the number of virtual pages %3: there must be fewer frames than pages, or no page is ever evicted</translation>
    </message>
    <message>
        <source>параметры %1 × %2 = %3 больше %4: в файле не может быть больше 65535 команд</source>
        <translation>parameters %1 × %2 = %3 exceed %4: a file cannot hold more than 65535 instructions</translation>
    </message>
    <message>
        <source>%1: страница %2, а должна быть %3 (команд на странице: %4)</source>
        <translation>%1: page %2, but it must be %3 (instructions per page: %4)</translation>
    </message>
    <message>
        <source>%1: смещение %2, а должно быть %3 (длина команды — %4 байт)</source>
        <translation>%1: offset %2, but it must be %3 (an instruction is %4 bytes long)</translation>
    </message>
    <message>
        <source>%1: страница %2 вне файла из %3 страниц</source>
        <translation>%1: page %2 is outside the file of %3 pages</translation>
    </message>
    <message>
        <source>%1: смещение перехода %2 вне страницы в %3 КБ (от 0 до %4)</source>
        <translation>%1: jump offset %2 is outside the page of %3 KB (0 to %4)</translation>
    </message>
    <message>
        <source>%1: смещение перехода %2 не кратно %3</source>
        <translation>%1: jump offset %2 is not a multiple of %3</translation>
    </message>
    <message>
        <source>команд перехода в листинге: %1, а параметр %2 допускает не больше %3</source>
        <translation>jump instructions in the listing: %1, but parameter %2 allows at most %3</translation>
    </message>
    <message>
        <source>команд доступа к данным в листинге: %1, а параметр %2 допускает не больше %3</source>
        <translation>data access instructions in the listing: %1, but parameter %2 allows at most %3</translation>
    </message>
    <message>
        <source>файл задания слишком велик: %1 байт, а допустимо не больше %2 МБ</source>
        <translation>the task file is too large: %1 bytes, while at most %2 MB is allowed</translation>
    </message>
    <message>
        <source>файл задания пуст</source>
        <translation>the task file is empty</translation>
    </message>
    <message>
        <source>файл задания должен быть объектом JSON { … }</source>
        <translation>the task file must be a JSON object { … }</translation>
    </message>
    <message>
        <source>нет поля %1: это не файл задания</source>
        <translation>no field %1: this is not a task file</translation>
    </message>
    <message>
        <source>поле %1: %2 вместо «%3» — это не файл задания</source>
        <translation>field %1: %2 instead of “%3” — this is not a task file</translation>
    </message>
    <message>
        <source>файл задания версии %1 создан более новой версией программы; эта программа читает только версию %2</source>
        <translation>the task file of version %1 was made by a newer version of the program; this program reads only version %2</translation>
    </message>
    <message>
        <source>поле %1: версии %2 не бывает (эта программа читает версию %3)</source>
        <translation>field %1: there is no version %2 (this program reads version %3)</translation>
    </message>
    <message>
        <source>поле %1: ожидается объект, а не %2</source>
        <translation>field %1: an object is expected, not %2</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown parameter %1</translation>
    </message>
    <message>
        <source>поле %1: ожидается строка, а не %2</source>
        <translation>field %1: a string is expected, not %2</translation>
    </message>
    <message>
        <source>поле %1: ожидается массив, а не %2</source>
        <translation>field %1: an array is expected, not %2</translation>
    </message>
    <message>
        <source>ожидается имя поля в кавычках</source>
        <translation>a field name in quotes is expected</translation>
    </message>
    <message>
        <source>лишняя запятая перед закрывающей скобкой</source>
        <translation>an extra comma before a closing bracket</translation>
    </message>
    <message>
        <source>недопустимое число %1</source>
        <translation>invalid number %1</translation>
    </message>
    <message>
        <source>управляющий символ %1 внутри строки</source>
        <translation>control character %1 inside a string</translation>
    </message>
    <message>
        <source>файл задания — не JSON: %1 (строка %2, столбец %3)</source>
        <translation>the task file is not JSON: %1 (line %2, column %3)</translation>
    </message>
    <message>
        <source>поле %1 задано дважды (строка %2, столбец %3)</source>
        <translation>field %1 is given twice (line %2, column %3)</translation>
    </message>
    <message>
        <source>%1: неизвестная команда %2; допустимы %3, %4, %5</source>
        <translation>%1: unknown command %2; allowed are %3, %4, %5</translation>
    </message>
    <message>
        <source>поле %1: неизвестная стратегия %2; допустимы %3</source>
        <translation>field %1: unknown strategy %2; allowed are %3</translation>
    </message>
    <message>
        <source>поле %1: неизвестная форма проверки %2; допустимы %3, %4</source>
        <translation>field %1: unknown check mode %2; allowed are %3, %4</translation>
    </message>
</context>
<context>
    <name>TaskFiles</name>
    <message>
        <source>Открыть задание…</source>
        <translation>Open Task…</translation>
    </message>
    <message>
        <source>Сохранить задание…</source>
        <translation>Save Task…</translation>
    </message>
    <message>
        <source>Сохранить ход (CSV)…</source>
        <translation>Save Trace (CSV)…</translation>
    </message>
    <message>
        <source>Открыть задание</source>
        <translation>Open Task</translation>
    </message>
    <message>
        <source>Задания (*.vmtask)</source>
        <translation>Tasks (*.vmtask)</translation>
    </message>
    <message>
        <source>Сохранить задание</source>
        <translation>Save Task</translation>
    </message>
    <message>
        <source>задание</source>
        <translation>task</translation>
    </message>
    <message>
        <source>Сохранить ход прогона</source>
        <translation>Save the Trace of the Run</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>ход</source>
        <translation>trace</translation>
    </message>
    <message>
        <source>Задание не сохранено: программы нет. Задайте параметры симулятора.</source>
        <translation>The task was not saved: there is no program. Set the simulator parameters.</translation>
    </message>
    <message>
        <source>Задание не сохранено: %1</source>
        <translation>The task was not saved: %1</translation>
    </message>
    <message>
        <source>Ход прогона не сохранён: прогона нет. Выполните загрузку.</source>
        <translation>The trace was not saved: there is no run. Give the Load command first.</translation>
    </message>
    <message>
        <source>Не удалось открыть задание %1: %2</source>
        <translation>Could not open the task %1: %2</translation>
    </message>
    <message>
        <source>Сохранить ответы (CSV)…</source>
        <translation>Save Answers (CSV)…</translation>
    </message>
    <message>
        <source>Упражнение: строка обращений…</source>
        <translation>Exercise: Reference String…</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Сохранить ответы</source>
        <translation>Save Answers</translation>
    </message>
    <message>
        <source>ответы</source>
        <translation>answers</translation>
    </message>
    <message>
        <source>Ответы не сохранены: ответов нет. Включите «Проверка знаний» и ответьте на вопросы.</source>
        <translation>The answers were not saved: there are no answers. Turn on “Self-Check” and answer the questions.</translation>
    </message>
    <message>
        <source>Листинг для печати (PDF)…</source>
        <translation>Printable Listing (PDF)…</translation>
    </message>
    <message>
        <source>Сохранить листинг для печати</source>
        <translation>Save Printable Listing</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>листинг</source>
        <translation>listing</translation>
    </message>
    <message>
        <source>Трансляция адресов…</source>
        <translation>Address Translation…</translation>
    </message>
</context>
<context>
    <name>TaskRun</name>
    <message>
        <source>неизвестная стратегия %1; допустимы %2</source>
        <translation>unknown strategy %1; allowed are %2</translation>
    </message>
</context>
<context>
    <name>TraceLoading</name>
    <message>
        <source>файл %1</source>
        <translation>file %1</translation>
    </message>
    <message>
        <source>Чтение трассы</source>
        <translation>Reading a trace</translation>
    </message>
    <message>
        <source>Чтение файла %1…</source>
        <translation>Reading the file %1…</translation>
    </message>
    <message>
        <source>Прочитано из файла</source>
        <translation>Read from the file</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Отменить чтение трассы</source>
        <translation>Cancel reading the trace</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2</source>
        <translation>Could not read the file %1: %2</translation>
    </message>
    <message>
        <source>Чтение прерывается…</source>
        <translation>Stopping the read…</translation>
    </message>
    <message>
        <source>Разбор обращений в файле %1…</source>
        <translation>Reading the references in the file %1…</translation>
    </message>
</context>
<context>
    <name>TranslateCommand</name>
    <message>
        <source>(см. vmsim translate --help)</source>
        <translation>(see vmsim translate --help)</translation>
    </message>
    <message>
        <source>--valid %1: ожидаются номера страниц и диапазоны через запятую (0-3,7)</source>
        <translation>--valid %1: expected page numbers and ranges separated by commas (0-3,7)</translation>
    </message>
    <message>
        <source>--valid %1: в диапазоне %2 начало больше конца</source>
        <translation>--valid %1: in the range %2 the start is greater than the end</translation>
    </message>
    <message>
        <source>--valid %1: страница %2 вне виртуального пространства (страницы от 0 до %3)</source>
        <translation>--valid %1: page %2 is outside the virtual address space (pages 0 to %3)</translation>
    </message>
    <message>
        <source>--map %1: ожидаются пары СТРАНИЦА:КАДР через запятую (3:6,0:1)</source>
        <translation>--map %1: expected PAGE:FRAME pairs separated by commas (3:6,0:1)</translation>
    </message>
    <message>
        <source>--times %1: ожидается tlb=Т1,mem=Т2,fault=Т3,dirty=Т4 (нс), а не %2</source>
        <translation>--times %1: expected tlb=T1,mem=T2,fault=T3,dirty=T4 (ns), not %2</translation>
    </message>
    <message>
        <source>--times %1: время %2 задано дважды</source>
        <translation>--times %1: the time %2 is given twice</translation>
    </message>
    <message>
        <source>--times %1: %2 — время в нс, число от 0 до %3 (дробная часть через точку)</source>
        <translation>--times %1: %2 is a time in ns, a number from 0 to %3 (a fraction after a point)</translation>
    </message>
    <message>
        <source>%1: обращение №%2 %3 — не адрес (десятичный, 0x… или 0b…, перед ним может стоять r или w)%4</source>
        <translation>%1: reference no. %2 %3 is not an address (decimal, 0x… or 0b…, optionally preceded by r or w)%4</translation>
    </message>
    <message>
        <source>%1: обращение №%2: адрес %3 вне виртуального пространства (адреса от 0 до 0x%4)%5</source>
        <translation>%1: reference no. %2: the address %3 is outside the virtual address space (addresses 0 to 0x%4)%5</translation>
    </message>
    <message>
        <source>%1: нет ни одного адреса</source>
        <translation>%1: no address at all</translation>
    </message>
    <message>
        <source> (позиция %1)</source>
        <translation> (position %1)</translation>
    </message>
    <message>
        <source> (строка %1, столбец %2)</source>
        <translation> (line %1, column %2)</translation>
    </message>
    <message>
        <source>неизвестный параметр %1 %2</source>
        <translation>unknown option %1 %2</translation>
    </message>
    <message>
        <source>у параметра %1 нет значения</source>
        <translation>option %1 has no value</translation>
    </message>
    <message>
        <source>параметр %1 задан больше одного раза</source>
        <translation>option %1 is given more than once</translation>
    </message>
    <message>
        <source>при --levels 2 нужен --top-bits: разряды номера страницы, что индексируют каталог</source>
        <translation>--levels 2 needs --top-bits: the page number bits that index the directory</translation>
    </message>
    <message>
        <source>неизвестная политика TLB %1; допустимы: lru, fifo, rnd</source>
        <translation>unknown TLB policy %1; allowed: lru, fifo, rnd</translation>
    </message>
    <message>
        <source>неизвестная стратегия %1; допустимы: %2</source>
        <translation>unknown strategy %1; allowed: %2</translation>
    </message>
    <message>
        <source>адреса задаются ровно одним из --addresses и --addresses-file %1</source>
        <translation>the addresses are given by exactly one of --addresses and --addresses-file %1</translation>
    </message>
    <message>
        <source>неизвестный формат %1; допустимы: table, csv, json</source>
        <translation>unknown format %1; allowed: table, csv, json</translation>
    </message>
    <message>
        <source>неизвестный вид входа %1; допустимы: addresses, lackey</source>
        <translation>unknown input kind %1; allowed: addresses, lackey</translation>
    </message>
    <message>
        <source>файл %1</source>
        <translation>file %1</translation>
    </message>
    <message>
        <source>не удалось прочитать файл адресов %1: %2</source>
        <translation>could not read the address file %1: %2</translation>
    </message>
    <message>
        <source>%1: обращение №%2 к странице 0x%3 вне виртуального пространства (страницы от 0 до 0x%4)</source>
        <translation>%1: reference no. %2 is to page 0x%3, outside the virtual address space (pages 0 to 0x%4)</translation>
    </message>
    <message>
        <source>Обращений: %1, недопустимых: %2, сбоев: %3, записей на диск: %4
</source>
        <translation>References: %1, invalid: %2, faults: %3, writes to disk: %4
</translation>
    </message>
    <message>
        <source>TLB: попаданий %1, промахов %2
</source>
        <translation>TLB: %1 hits, %2 misses
</translation>
    </message>
    <message>
        <source>Эффективное время доступа (среднее по допустимым обращениям): %1 нс
</source>
        <translation>Effective access time (the mean over the valid references): %1 ns
</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Доступ</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Смещение</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Кадр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Жертва</source>
        <translation>Victim</translation>
    </message>
    <message>
        <source>На диск</source>
        <translation>To disk</translation>
    </message>
    <message>
        <source>Физ. адрес</source>
        <translation>Phys. address</translation>
    </message>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>промах</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>в памяти</source>
        <translation>in memory</translation>
    </message>
    <message>
        <source>сбой</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>недопустимо</source>
        <translation>invalid</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>не задан файл задания: нужен -o ФАЙЛ.vmtrans или -o - %1</source>
        <translation>no task file given: -o FILE.vmtrans or -o - is needed %1</translation>
    </message>
    <message>
        <source>--valid-percent не задаётся вместе с --valid: допустимые страницы либо перечислены, либо вытянуты из зерна</source>
        <translation>--valid-percent is not given together with --valid: the valid pages are either listed or drawn from the seed</translation>
    </message>
    <message>
        <source>лишний аргумент %1: файл задания один %2</source>
        <translation>extra argument %1: there is one task file %2</translation>
    </message>
    <message>
        <source>не задан файл задания %1</source>
        <translation>no task file given %1</translation>
    </message>
    <message>
        <source>не задан файл трассы: нужен --trace ФАЙЛ.csv или --trace - %1</source>
        <translation>no trace file given: --trace FILE.csv or --trace - is needed %1</translation>
    </message>
    <message>
        <source>не удалось прочитать файл задания %1: %2</source>
        <translation>could not read the task file %1: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>--format не задаётся вместе с --window: окно ничего не выводит</source>
        <translation>--format is not given together with --window: the window prints nothing</translation>
    </message>
    <message>
        <source>с --window адреса не читаются из stdin: нужен файл или --addresses</source>
        <translation>with --window the addresses are not read from stdin: a file or --addresses is needed</translation>
    </message>
    <message>
        <source>окно здесь не открывается</source>
        <translation>the window cannot be opened here</translation>
    </message>
    <message>
        <source>Использование:
  vmsim translate --va-bits A --page-bits P --pa-bits M
                  [--levels 0|1|2 [--top-bits T]] [--valid СПИСОК]
                  [--map &quot;СТР:КАДР,…&quot;]
                  [--frames N] [--strategy С] [--nru-period K] [--seed S]
                  [--tlb E [--tlb-ways W] [--tlb-policy lru|fifo|rnd]]
                  [--times tlb=Т1,mem=Т2,fault=Т3,dirty=Т4]
                  (--addresses &quot;r 0x3229, w 0x1369, 4105&quot; |
                   --addresses-file ФАЙЛ [--input addresses|lackey])
                  [--format table|csv|json | --window]
  vmsim translate new [те же параметры, кроме адресов и --format]
                  --count K [--writes ПРОЦЕНТ] [--valid-percent U] --seed S
                  -o ФАЙЛ.vmtrans | -o -
  vmsim translate run ФАЙЛ.vmtrans --trace ФАЙЛ.csv | --trace -

Переводит виртуальные адреса в физические: виртуальное пространство 2^A байт,
страницы по 2^P байт, физическая память 2^M байт (2^(M-P) кадров), таблица
страниц, TLB и замещение страниц при сбоях. Окно — только с --window.

Параметры:
  --va-bits A          разрядов виртуального адреса; %1 ≤ P &lt; A ≤ %2, A − P ≤ %3
  --page-bits P        разрядов смещения в странице
  --pa-bits M          разрядов физического адреса, P &lt; M ≤ %2
  --levels L           уровней таблицы страниц: 1 (по умолчанию), 2 — старшие
                       T разрядов номера страницы индексируют каталог,
                       0 — таблица в регистрах, её просмотр не обращается
                       к памяти
  --top-bits T         при --levels 2: 0 &lt; T &lt; A − P
  --valid СПИСОК       допустимые страницы, номера и диапазоны (0-3,7); по
                       умолчанию все. Обращение к другой странице —
                       недопустимое: ничего не меняет и не входит во время
  --map &quot;3:6,0:1&quot;      страницы в памяти в начале и их кадры, загружены в этом
                       порядке (по умолчанию память пуста)
  --frames N           кадров меньше, чем 2^(M-P)
  --strategy С         стратегия замещения (по умолчанию lru):
                       %4.
                       Сбой занимает наименьший свободный кадр, а без
                       свободных — кадр жертвы. nru: жертва из низшего
                       класса 2·R + M, из равных — в наименьшем кадре
  --nru-period K       после каждого K-го обращения (считая недопустимые)
                       биты R всех страниц сбрасываются (по умолчанию %5)
  --seed S             зерно для rnd страниц и TLB (по умолчанию 1),
                       от 0 до %6
  --tlb E              TLB из E записей, от 1 до %7 (по умолчанию TLB нет)
  --tlb-ways W         W-входовый наборно-ассоциативный TLB: W делит E, E/W —
                       степень двойки, набор — младшие разряды номера
                       страницы (по умолчанию полностью ассоциативный)
  --tlb-policy П       замещение в TLB: lru (по умолчанию), fifo, rnd
  --times …            времена в нс, можно с дробной частью (по умолчанию
                       tlb=%8,mem=%9,fault=%10,dirty=%11):
                       поиск в TLB, доступ к памяти, обработка сбоя
                       со свободным кадром или чистой жертвой, обработка
                       сбоя с изменённой жертвой
  --addresses СТРОКА   адреса: десятичные, 0x… или 0b…, перед адресом r
                       (чтение, по умолчанию) или w (запись), через запятые,
                       пробелы или переводы строк
  --addresses-file ФАЙЛ то же из файла (не больше %12 МБ; «-» — из stdin)
  --input ВИД          addresses (по умолчанию) или lackey — вывод valgrind
                       --tool=lackey --trace-mem=yes (I и L — чтение, S и M —
                       запись; смещение в странице — 0)
  --format ВИД         table (по умолчанию), csv (заголовок
                       step,access,address,vpn,offset,tlb,result,frame,victim,
                       written_back,physical) или json (параметры, строки и
                       итоги references, invalid, tlb_hits, tlb_misses, faults,
                       write_backs, effective_access_time)
  --window             вместо вывода открыть окно «Трансляция адресов» с этими
                       обращениями: шаги, TLB, таблица страниц, проверка знаний
  -h, --help           эта справка

Время: каждое допустимое обращение стоит поиска в TLB (если он есть); при
промахе TLB или без TLB — по доступу к памяти на каждый уровень таблицы (при
--levels 0 ни одного); затем либо сам доступ к памяти (без сбоя), либо
обработка сбоя, которая включает доступ (fault или dirty). Эффективное время
доступа — среднее по допустимым обращениям; оно равно формуле
  EAT = t + (1 − h)·L·ma + (1 − p)·ma + p·((1 − d)·s + d·S)
с долями прогона: h — доля попаданий в TLB, p — доля сбоев, d — доля сбоев
с записью жертвы на диск (без TLB t = 0 и h = 0). При --levels 0 без TLB это
EAT = (1 − p)·ma + p·обработка сбоя.

translate new составляет задание трансляции адресов из зерна: K адресов,
половина после первого — на страницу одного из прежних, остальные — на любую
страницу, со случайным смещением; --writes — доля записей в % (по умолчанию
30); --valid-percent — доля допустимых страниц в % (по умолчанию 100), без
--valid; --seed — и зерно адресов, и зерно rnd. Одно зерно даёт один и тот
же файл. translate run проверяет файл задания целиком (не больше %13 МБ;
«-» — из stdin) и записывает ключ ответов: CSV, как --format csv, в файле
с BOM и концами строк CRLF, в stdout без них.

Коды выхода и потоки — как у других команд (vmsim --help): 0 — сделано,
1 — не удалось вывести в stdout, 2 — неверный аргумент или входной файл.
</source>
        <translation>Usage:
  vmsim translate --va-bits A --page-bits P --pa-bits M
                  [--levels 0|1|2 [--top-bits T]] [--valid LIST]
                  [--map &quot;PAGE:FRAME,…&quot;]
                  [--frames N] [--strategy NAME] [--nru-period K] [--seed S]
                  [--tlb E [--tlb-ways W] [--tlb-policy lru|fifo|rnd]]
                  [--times tlb=T1,mem=T2,fault=T3,dirty=T4]
                  (--addresses &quot;r 0x3229, w 0x1369, 4105&quot; |
                   --addresses-file FILE [--input addresses|lackey])
                  [--format table|csv|json | --window]
  vmsim translate new [the same options, except the addresses and --format]
                  --count K [--writes PERCENT] [--valid-percent U] --seed S
                  -o FILE.vmtrans | -o -
  vmsim translate run FILE.vmtrans --trace FILE.csv | --trace -

Translates virtual addresses into physical ones: a virtual address space of
2^A bytes, pages of 2^P bytes, a physical memory of 2^M bytes (2^(M-P)
frames), a page table, a TLB and page replacement on faults. A window opens
only with --window.

Options:
  --va-bits A          virtual address bits; %1 ≤ P &lt; A ≤ %2, A − P ≤ %3
  --page-bits P        page offset bits
  --pa-bits M          physical address bits, P &lt; M ≤ %2
  --levels L           page table levels: 1 (the default), 2 — the high
                       T bits of the page number index a directory,
                       0 — a table in registers, its lookup does not access
                       memory
  --top-bits T         with --levels 2: 0 &lt; T &lt; A − P
  --valid LIST         valid pages, numbers and ranges (0-3,7); by default
                       all. A reference to another page is invalid: it
                       changes nothing and does not count in the time
  --map &quot;3:6,0:1&quot;      pages in memory at the start and their frames, loaded
                       in this order (by default memory is empty)
  --frames N           fewer frames than 2^(M-P)
  --strategy NAME      replacement strategy (lru by default):
                       %4.
                       A fault takes the lowest free frame, and with no free
                       one, the victim's frame. nru: the victim is from the
                       lowest class 2·R + M, among equals in the lowest frame
  --nru-period K       after every K-th reference (counting invalid ones)
                       the R bits of all pages are cleared (%5 by default)
  --seed S             seed for rnd of pages and of the TLB (1 by default),
                       from 0 to %6
  --tlb E              a TLB of E entries, from 1 to %7 (no TLB by default)
  --tlb-ways W         a W-way set-associative TLB: W divides E, E/W is a
                       power of two, the set is the low bits of the page
                       number (fully associative by default)
  --tlb-policy POLICY  TLB replacement: lru (the default), fifo, rnd
  --times …            times in ns, fractions allowed (by default
                       tlb=%8,mem=%9,fault=%10,dirty=%11):
                       TLB lookup, memory access, handling a fault with
                       a free frame or a clean victim, handling a fault
                       with a modified victim
  --addresses STRING   addresses: decimal, 0x… or 0b…, preceded by r
                       (read, the default) or w (write), separated by commas,
                       spaces or line breaks
  --addresses-file FILE the same from a file (at most %12 MB; “-” reads stdin)
  --input KIND         addresses (the default) or lackey — the output of
                       valgrind --tool=lackey --trace-mem=yes (I and L are
                       reads, S and M writes; the page offset is 0)
  --format KIND        table (the default), csv (header
                       step,access,address,vpn,offset,tlb,result,frame,victim,
                       written_back,physical) or json (the parameters, rows
                       and totals references, invalid, tlb_hits, tlb_misses,
                       faults, write_backs, effective_access_time)
  --window             instead of output, open the “Address Translation”
                       window with these references: steps, the TLB, the
                       page table, Self-Check
  -h, --help           this help

Time: each valid reference costs a TLB lookup (if there is a TLB); on a TLB
miss or with no TLB, one memory access for each table level (none with
--levels 0); then either the memory access itself (with no fault) or the
handling of a fault, which includes the access (fault or dirty). The effective
access time is the mean over the valid references; it equals the formula
  EAT = t + (1 − h)·L·ma + (1 − p)·ma + p·((1 − d)·s + d·S)
with the run's fractions: h is the TLB hit fraction, p the fault fraction,
d the fraction of faults that write the victim to disk (with no TLB t = 0 and
h = 0). With --levels 0 and no TLB this is
EAT = (1 − p)·ma + p·fault handling.

translate new makes an address translation task from a seed: K addresses,
half of them after the first one to the page of an earlier one, the rest to
any page, with a random offset; --writes is the share of writes in % (30 by
default); --valid-percent is the share of valid pages in % (100 by default),
without --valid; --seed is both the address seed and the rnd seed. One seed
gives one and the same file. translate run checks the whole task file (at
most %13 MB; “-” reads stdin) and writes the answer key: CSV, as --format csv,
with a BOM and CRLF line ends in a file, without them in stdout.

The exit status and the streams are as for the other commands (vmsim --help):
0 done, 1 the result could not be written to stdout, 2 a bad argument or input
file.
</translation>
    </message>
</context>
<context>
    <name>Translation</name>
    <message>
        <source>разряды адреса: нужно %1 ≤ %2 &lt; %3 ≤ %4, а заданы %2 %5 и %3 %6</source>
        <translation>address bits: %1 ≤ %2 &lt; %3 ≤ %4 is needed, but %2 %5 and %3 %6 are given</translation>
    </message>
    <message>
        <source>в номере страницы %1 разрядов (%2 − %3), а допустимо не больше %4</source>
        <translation>the page number has %1 bits (%2 − %3), but at most %4 are allowed</translation>
    </message>
    <message>
        <source>%1 %2: нужно %3 &lt; %1 ≤ %4</source>
        <translation>%1 %2: %3 &lt; %1 ≤ %4 is needed</translation>
    </message>
    <message>
        <source>%1 %2: уровней таблицы страниц 0, 1 или 2</source>
        <translation>%1 %2: the page table has 0, 1 or 2 levels</translation>
    </message>
    <message>
        <source>%1 %2: при двух уровнях нужно 0 &lt; %1 &lt; %3 (разрядов в номере страницы)</source>
        <translation>%1 %2: with two levels 0 &lt; %1 &lt; %3 is needed (the bits of the page number)</translation>
    </message>
    <message>
        <source>%1 %2: кадров в физической памяти %3</source>
        <translation>%1 %2: physical memory has %3 frames</translation>
    </message>
    <message>
        <source>внутренняя ошибка: множество допустимых страниц не того размера</source>
        <translation>internal error: the set of valid pages is of the wrong size</translation>
    </message>
    <message>
        <source>%1: страница %2 вне виртуального пространства (страницы от 0 до %3)</source>
        <translation>%1: page %2 is outside the virtual address space (pages 0 to %3)</translation>
    </message>
    <message>
        <source>%1: страница %2 не входит в допустимые (%3)</source>
        <translation>%1: page %2 is not among the valid ones (%3)</translation>
    </message>
    <message>
        <source>%1: кадр %2 вне физической памяти (кадры от 0 до %3)</source>
        <translation>%1: frame %2 is outside physical memory (frames 0 to %3)</translation>
    </message>
    <message>
        <source>%1: страница %2 указана дважды</source>
        <translation>%1: page %2 is given twice</translation>
    </message>
    <message>
        <source>%1: кадр %2 указан дважды</source>
        <translation>%1: frame %2 is given twice</translation>
    </message>
    <message>
        <source>%1 %2: записей в TLB от 1 до %3</source>
        <translation>%1 %2: the TLB has 1 to %3 entries</translation>
    </message>
    <message>
        <source>%1 %2: число путей должно делить число записей %3, и частное должно быть степенью двойки</source>
        <translation>%1 %2: the number of ways must divide the number of entries %3, and the quotient must be a power of two</translation>
    </message>
    <message>
        <source>%1 %2: период — целое число от 1</source>
        <translation>%1 %2: the period is a whole number from 1</translation>
    </message>
</context>
<context>
    <name>TranslationTask</name>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>нет поля %1</source>
        <translation>no field %1</translation>
    </message>
    <message>
        <source>поле %1: ожидается целое число, а не %2</source>
        <translation>field %1: an integer is expected, not %2</translation>
    </message>
    <message>
        <source>поле %1 = %2: допустимы целые числа от %3 до %4</source>
        <translation>field %1 = %2: the integers allowed are %3 to %4</translation>
    </message>
    <message>
        <source>поле %1: ожидается время в нс, число от 0 до 1e15, а не %2</source>
        <translation>field %1: a time in ns is expected, a number from 0 to 1e15, not %2</translation>
    </message>
    <message>
        <source>поле %1: ожидается объект, а не %2</source>
        <translation>field %1: an object is expected, not %2</translation>
    </message>
    <message>
        <source>поле %1: ожидается массив, а не %2</source>
        <translation>field %1: an array is expected, not %2</translation>
    </message>
    <message>
        <source>лишнее поле %1 в %2</source>
        <translation>extra field %1 in %2</translation>
    </message>
    <message>
        <source>поле %1: ожидается пара чисел [a, b]</source>
        <translation>field %1: a pair of numbers [a, b] is expected</translation>
    </message>
    <message>
        <source>файл задания слишком велик: %1 байт, а допустимо не больше %2 МБ</source>
        <translation>the task file is too large: %1 bytes, while at most %2 MB is allowed</translation>
    </message>
    <message>
        <source>файл задания пуст</source>
        <translation>the task file is empty</translation>
    </message>
    <message>
        <source>поле %1 задано дважды (строка %2, столбец %3)</source>
        <translation>field %1 is given twice (line %2, column %3)</translation>
    </message>
    <message>
        <source>файл задания — не JSON: %1 (строка %2, столбец %3)</source>
        <translation>the task file is not JSON: %1 (line %2, column %3)</translation>
    </message>
    <message>
        <source>файл задания должен быть объектом JSON { … }</source>
        <translation>the task file must be a JSON object { … }</translation>
    </message>
    <message>
        <source>поле %1: %2 вместо «%3» — это не файл задания трансляции адресов</source>
        <translation>field %1: %2 instead of “%3” — this is not an address translation task file</translation>
    </message>
    <message>
        <source>файл задания версии %1 создан более новой версией программы; эта программа читает только версию %2</source>
        <translation>the task file of version %1 was made by a newer version of the program; this program reads only version %2</translation>
    </message>
    <message>
        <source>поле %1 бывает только при %2 = 2</source>
        <translation>field %1 is allowed only with %2 = 2</translation>
    </message>
    <message>
        <source>поле %1: в диапазоне [%2, %3] начало больше конца</source>
        <translation>field %1: in the range [%2, %3] the start is greater than the end</translation>
    </message>
    <message>
        <source>поле %1: неизвестная стратегия %2; допустимы %3</source>
        <translation>field %1: unknown strategy %2; allowed are %3</translation>
    </message>
    <message>
        <source>поле %1: неизвестная политика TLB; допустимы lru, fifo, rnd</source>
        <translation>field %1: unknown TLB policy; allowed are lru, fifo, rnd</translation>
    </message>
    <message>
        <source>поле %1: нет ни одного обращения</source>
        <translation>field %1: no reference at all</translation>
    </message>
    <message>
        <source>поле %1: обращений %2, а допустимо не больше %3</source>
        <translation>field %1: %2 references, but at most %3 are allowed</translation>
    </message>
    <message>
        <source>обращение №%1: ожидается строка вида &quot;r 0x3229&quot; или &quot;w 0x1369&quot; (r или w, пробел, адрес в hex строчными буквами), а не %2</source>
        <translation>reference no. %1: expected a string like &quot;r 0x3229&quot; or &quot;w 0x1369&quot; (r or w, a blank, the address in lower-case hex), not %2</translation>
    </message>
    <message>
        <source>обращение №%1: адрес 0x%2 вне виртуального пространства (адреса от 0 до 0x%3)</source>
        <translation>reference no. %1: the address 0x%2 is outside the virtual address space (addresses 0 to 0x%3)</translation>
    </message>
</context>
<context>
    <name>TranslationWindow</name>
    <message>
        <source>недопустимый</source>
        <translation>invalid</translation>
    </message>
    <message>
        <source>Трансляция адресов</source>
        <translation>Address Translation</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Разряды адресов, уровни таблицы страниц, TLB, стратегия и времена</source>
        <translation>Address bits, page table levels, TLB, strategy and times</translation>
    </message>
    <message>
        <source>Виртуальный адрес</source>
        <translation>Virtual address</translation>
    </message>
    <message>
        <source>Адрес обращения в двоичном виде по полям</source>
        <translation>The reference address in binary, by fields</translation>
    </message>
    <message>
        <source>Физический адрес</source>
        <translation>Physical address</translation>
    </message>
    <message>
        <source>Физический адрес из номера кадра и смещения</source>
        <translation>The physical address from the frame number and the offset</translation>
    </message>
    <message>
        <source>Вытеснение</source>
        <translation>Replacement</translation>
    </message>
    <message>
        <source>Вытесняемая страница, причина выбора и запись на диск</source>
        <translation>The victim page, why it was chosen and the write-back</translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Обращения, попадания и промахи TLB, сбои, записи на диск</source>
        <translation>References, TLB hits and misses, faults, write-backs</translation>
    </message>
    <message>
        <source>Эффективное время доступа</source>
        <translation>Effective access time</translation>
    </message>
    <message>
        <source>Формула эффективного времени доступа с долями этого прогона</source>
        <translation>The effective access time formula with the fractions of this run</translation>
    </message>
    <message>
        <source>Трансляция по шагам</source>
        <translation>Translation step by step</translation>
    </message>
    <message>
        <source>TLB, обход таблиц страниц, сбой и физический адрес этого обращения</source>
        <translation>The TLB, the page table walk, the fault and the physical address of this reference</translation>
    </message>
    <message>
        <source>TLB</source>
        <translation>TLB</translation>
    </message>
    <message>
        <source>Записи TLB по наборам и путям; использованная в этом обращении отмечена</source>
        <translation>TLB entries by set and way; the one used by this reference is marked</translation>
    </message>
    <message>
        <source>Таблица страниц</source>
        <translation>Page table</translation>
    </message>
    <message>
        <source>Записи таблицы страниц: биты V, P, R, M и кадр; текущая отмечена</source>
        <translation>Page table entries: the V, P, R, M bits and the frame; the current one is marked</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Выполненные обращения; выбор строки возвращает к этому шагу</source>
        <translation>The references done; selecting a row goes back to that step</translation>
    </message>
    <message>
        <source>В начало</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>К началу: ни одного обращения</source>
        <translation>Back to the start: no references</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Отменить последнее обращение (Ctrl+Z)</source>
        <translation>Undo the last reference (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Шаг вперёд</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Выполнить следующее обращение (F5)</source>
        <translation>Do the next reference (F5)</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Выполнять обращения одно за другим (F6)</source>
        <translation>Do the references one after another (F6)</translation>
    </message>
    <message>
        <source>Шаг:</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Номер шага: сколько обращений выполнено</source>
        <translation>The step number: how many references are done</translation>
    </message>
    <message>
        <source>Проверка знаний</source>
        <translation>Self-Check</translation>
    </message>
    <message>
        <source>Перед каждым обращением спрашивать номер страницы, смещение, TLB, сбой, вытесняемую страницу и физический адрес</source>
        <translation>Before each reference, ask for the page number, the offset, TLB, fault, the victim page and the physical address</translation>
    </message>
    <message>
        <source>Ваш ответ</source>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Следующее обращение, о котором спрашивается</source>
        <translation>The next reference, the one asked about</translation>
    </message>
    <message>
        <source>Ответ: %1</source>
        <translation>Answer: %1</translation>
    </message>
    <message>
        <source>Номер страницы:</source>
        <translation>Page number:</translation>
    </message>
    <message>
        <source>Номер виртуальной страницы: десятичный, 0x… или 0b…</source>
        <translation>The virtual page number: decimal, 0x… or 0b…</translation>
    </message>
    <message>
        <source>Смещение:</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <source>Смещение в странице: десятичное, 0x… или 0b…</source>
        <translation>The offset in the page: decimal, 0x… or 0b…</translation>
    </message>
    <message>
        <source>TLB:</source>
        <translation>TLB:</translation>
    </message>
    <message>
        <source>Попадание или промах TLB</source>
        <translation>TLB hit or miss</translation>
    </message>
    <message>
        <source>Сбой:</source>
        <translation>Fault:</translation>
    </message>
    <message>
        <source>Есть ли страничный сбой, или адрес недопустим</source>
        <translation>Whether there is a page fault, or the address is invalid</translation>
    </message>
    <message>
        <source>Вытесняемая страница:</source>
        <translation>Victim page:</translation>
    </message>
    <message>
        <source>Номер вытесняемой страницы; пусто или «-», если вытеснения нет</source>
        <translation>The victim page number; empty or “-” if nothing is replaced</translation>
    </message>
    <message>
        <source>Физический адрес:</source>
        <translation>Physical address:</translation>
    </message>
    <message>
        <source>Физический адрес: 0x…, десятичный или 0b…; «недопустимый» (invalid) для недопустимого адреса</source>
        <translation>The physical address: 0x…, decimal or 0b…; “invalid” for an invalid address</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Оценить ответ и выполнить обращение (Enter)</source>
        <translation>Assess the answer and do the reference (Enter)</translation>
    </message>
    <message>
        <source>Оценка ответов</source>
        <translation>Assessment of the answers</translation>
    </message>
    <message>
        <source>Какие ответы верны, какие нет, с правильными значениями, и счёт</source>
        <translation>Which answers are right and which are not, with the correct values, and the score</translation>
    </message>
    <message>
        <source>попадание</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>промах</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>нет сбоя (страница в памяти)</source>
        <translation>no fault (the page is in memory)</translation>
    </message>
    <message>
        <source>страничный сбой</source>
        <translation>page fault</translation>
    </message>
    <message>
        <source>недопустимый адрес</source>
        <translation>invalid address</translation>
    </message>
    <message>
        <source>Обращение</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Шаг</source>
        <translation>&amp;Step</translation>
    </message>
    <message>
        <source>Открыть задание трансляции…</source>
        <translation>Open a Translation Task…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Пуск / пауза</source>
        <translation>Play / Pause</translation>
    </message>
    <message>
        <source>Открыть задание трансляции</source>
        <translation>Open a Translation Task</translation>
    </message>
    <message>
        <source>Задания трансляции (*.vmtrans);;Все файлы (*)</source>
        <translation>Translation tasks (*.vmtrans);;All files (*)</translation>
    </message>
    <message>
        <source>%1 — Трансляция адресов</source>
        <translation>%1 — Address Translation</translation>
    </message>
    <message>
        <source>Не удалось прочитать задание трансляции %1: %2</source>
        <translation>Could not read the translation task %1: %2</translation>
    </message>
    <message>
        <source>Задание трансляции %1 не принято: %2</source>
        <translation>The translation task %1 is not accepted: %2</translation>
    </message>
    <message>
        <source>%1: верно</source>
        <translation>%1: right</translation>
    </message>
    <message>
        <source>%1: неверно, правильно %2</source>
        <translation>%1: wrong, the correct one is %2</translation>
    </message>
    <message>
        <source>номер страницы</source>
        <translation>page number</translation>
    </message>
    <message>
        <source>смещение</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>сбой</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>вытесняемая страница</source>
        <translation>victim page</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>физический адрес</source>
        <translation>physical address</translation>
    </message>
    <message>
        <source>Обращение №%1: </source>
        <translation>Reference no. %1: </translation>
    </message>
    <message>
        <source>Верно %1 из %2</source>
        <translation>%1 of %2 right</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source> из %1</source>
        <translation> of %1</translation>
    </message>
    <message>
        <source>Таблица страниц в регистрах (обход без обращений к памяти)</source>
        <translation>Page table in registers (the walk does not access memory)</translation>
    </message>
    <message>
        <source>Одноуровневая таблица страниц</source>
        <translation>Single-level page table</translation>
    </message>
    <message>
        <source>Двухуровневая таблица страниц: каталог по старшим %1 разрядам номера страницы</source>
        <translation>Two-level page table: a directory indexed by the high %1 bits of the page number</translation>
    </message>
    <message>
        <source>без TLB</source>
        <translation>no TLB</translation>
    </message>
    <message>
        <source>TLB: %1 записей, полностью ассоциативный, %2</source>
        <translation>TLB: %1 entries, fully associative, %2</translation>
    </message>
    <message>
        <source>TLB: %1 записей, %2-путевой (%3 наборов), %4</source>
        <translation>TLB: %1 entries, %2-way (%3 sets), %4</translation>
    </message>
    <message>
        <source>NRU (биты R сбрасываются каждые %1 обращений)</source>
        <translation>NRU (the R bits are cleared every %1 references)</translation>
    </message>
    <message>
        <source>Виртуальный адрес: A = %1 разрядов (%2 страниц по 2^%3 = %4 байт); физический: M = %5 разрядов, кадров %6.&lt;br/&gt;%7; %8; замещение: %9.&lt;br/&gt;Время: %10обращение к памяти %11 нс, сбой %12 нс, сбой с записью на диск %13 нс.</source>
        <translation>Virtual address: A = %1 bits (%2 pages of 2^%3 = %4 bytes); physical: M = %5 bits, %6 frames.&lt;br/&gt;%7; %8; replacement: %9.&lt;br/&gt;Time: %10memory access %11 ns, fault %12 ns, fault with a write-back %13 ns.</translation>
    </message>
    <message>
        <source>поиск в TLB %1 нс, </source>
        <translation>TLB lookup %1 ns, </translation>
    </message>
    <message>
        <source>Начало: ни одного обращения. Обращений в задании: %1. Шаг вперёд — F5.</source>
        <translation>The start: no references yet. References in the task: %1. Step forward: F5.</translation>
    </message>
    <message>
        <source>Пока нет</source>
        <translation>None yet</translation>
    </message>
    <message>
        <source>индекс каталога</source>
        <translation>directory index</translation>
    </message>
    <message>
        <source>индекс в таблице</source>
        <translation>table index</translation>
    </message>
    <message>
        <source>индекс каталога %1 (%2), индекс в таблице %3 (%4)</source>
        <translation>directory index %1 (%2), table index %3 (%4)</translation>
    </message>
    <message>
        <source>номер страницы (индекс в таблице)</source>
        <translation>page number (the table index)</translation>
    </message>
    <message>
        <source>номер страницы %1 (%2)</source>
        <translation>page number %1 (%2)</translation>
    </message>
    <message>
        <source>, смещение %1 (%2)</source>
        <translation>, offset %1 (%2)</translation>
    </message>
    <message>
        <source>Обращение №%1: %2 по адресу %3 — страница %4, смещение %5</source>
        <translation>Reference no. %1: %2 at the address %3 — page %4, offset %5</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>write</translation>
    </message>
    <message>
        <source>чтение</source>
        <translation>read</translation>
    </message>
    <message>
        <source>Физический адрес: нет — страница %1 недопустима (V = 0)</source>
        <translation>Physical address: none — page %1 is invalid (V = 0)</translation>
    </message>
    <message>
        <source>Физический адрес = кадр %1 · 2^%2 + смещение %3 = %4</source>
        <translation>Physical address = frame %1 · 2^%2 + offset %3 = %4</translation>
    </message>
    <message>
        <source>номер кадра</source>
        <translation>frame number</translation>
    </message>
    <message>
        <source>: номер кадра %1, смещение %2</source>
        <translation>: frame number %1, offset %2</translation>
    </message>
    <message>
        <source>Вытеснения нет: страница %1 загружена в свободный кадр %2 (наименьший свободный).</source>
        <translation>Nothing is replaced: page %1 is loaded into the free frame %2 (the lowest free one).</translation>
    </message>
    <message>
        <source>Вытесняется страница %1 из кадра %2. %3</source>
        <translation>Page %1 is replaced from frame %2. %3</translation>
    </message>
    <message>
        <source>Нет вытеснения</source>
        <translation>Nothing replaced</translation>
    </message>
    <message>
        <source>Причина: NRU — класс 2·R + M = %1 (R = %2, M = %3) наименьший среди страниц в памяти, а из страниц этого класса она в кадре с наименьшим номером.</source>
        <translation>Reason: NRU — the class 2·R + M = %1 (R = %2, M = %3) is the lowest among the pages in memory, and of the pages of that class it is in the lowest-numbered frame.</translation>
    </message>
    <message>
        <source>к ней дольше всех не обращались</source>
        <translation>it is the least recently used</translation>
    </message>
    <message>
        <source>к ней обращались реже всех</source>
        <translation>it is the least frequently used</translation>
    </message>
    <message>
        <source>она загружена раньше всех</source>
        <translation>it was loaded first</translation>
    </message>
    <message>
        <source>выбрана случайно (зерно %1)</source>
        <translation>chosen at random (seed %1)</translation>
    </message>
    <message>
        <source>первая без бита обращения по ходу стрелки часов</source>
        <translation>the first without the reference bit as the clock hand moves</translation>
    </message>
    <message>
        <source>к ней обратятся позже всех или больше не обратятся</source>
        <translation>it will be referenced latest or never again</translation>
    </message>
    <message>
        <source>у неё наименьший счётчик старения</source>
        <translation>it has the lowest aging counter</translation>
    </message>
    <message>
        <source>к ней обращались последней</source>
        <translation>it is the most recently used</translation>
    </message>
    <message>
        <source>Причина: %1 — %2.</source>
        <translation>Reason: %1 — %2.</translation>
    </message>
    <message>
        <source>Запись на диск: M = 1 — страница изменялась после загрузки, её копия на диске устарела.</source>
        <translation>Write-back: M = 1 — the page was modified after loading, its copy on disk is out of date.</translation>
    </message>
    <message>
        <source>Без записи на диск: M = 0 — страница не изменялась после загрузки.</source>
        <translation>No write-back: M = 0 — the page was not modified after loading.</translation>
    </message>
    <message>
        <source>Адрес %1: страница %2 = адрес &gt;&gt; %3, смещение %4 = адрес &amp; (2^%3 − 1)</source>
        <translation>Address %1: page %2 = address &gt;&gt; %3, offset %4 = address &amp; (2^%3 − 1)</translation>
    </message>
    <message>
        <source>V = 0: страница %1 не входит в допустимые — недопустимый адрес; ничего не меняется, во время доступа не входит</source>
        <translation>V = 0: page %1 is not among the valid pages — an invalid address; nothing changes, and it does not count in the access time</translation>
    </message>
    <message>
        <source>TLB (%1 нс): попадание — страница %2 в кадре %3; обход таблиц не нужен</source>
        <translation>TLB (%1 ns): hit — page %2 is in frame %3; no table walk is needed</translation>
    </message>
    <message>
        <source>TLB (%1 нс): промах — страницы %2 в TLB нет, обход таблиц</source>
        <translation>TLB (%1 ns): miss — page %2 is not in the TLB, a table walk</translation>
    </message>
    <message>
        <source>TLB нет: сразу обход таблиц</source>
        <translation>No TLB: straight to the table walk</translation>
    </message>
    <message>
        <source>P = 0 — страничный сбой</source>
        <translation>P = 0 — a page fault</translation>
    </message>
    <message>
        <source>P = 1 — кадр %1</source>
        <translation>P = 1 — frame %1</translation>
    </message>
    <message>
        <source>Таблица страниц в регистрах: запись %1 без обращения к памяти; %2</source>
        <translation>Page table in registers: entry %1 with no memory access; %2</translation>
    </message>
    <message>
        <source>Таблица страниц[%1] (обращение к памяти, %2 нс): V = 1, %3</source>
        <translation>Page table[%1] (memory access, %2 ns): V = 1, %3</translation>
    </message>
    <message>
        <source>Каталог[%1] (обращение к памяти, %2 нс): таблица второго уровня №%1</source>
        <translation>Directory[%1] (memory access, %2 ns): second-level table no. %1</translation>
    </message>
    <message>
        <source>Таблица %1 [%2] (обращение к памяти, %3 нс): V = 1, %4</source>
        <translation>Table %1 [%2] (memory access, %3 ns): V = 1, %4</translation>
    </message>
    <message>
        <source>Сбой: страница %1 загружается в свободный кадр %2 (%3 нс, с обращением)</source>
        <translation>Fault: page %1 is loaded into the free frame %2 (%3 ns, access included)</translation>
    </message>
    <message>
        <source>Сбой: вытесняется страница %1%2; страница %3 загружается в кадр %4 (%5 нс, с обращением)</source>
        <translation>Fault: page %1 is replaced%2; page %3 is loaded into frame %4 (%5 ns, access included)</translation>
    </message>
    <message>
        <source> с записью на диск</source>
        <translation> with a write-back</translation>
    </message>
    <message>
        <source>В TLB заносится страница %1 → кадр %2</source>
        <translation>The TLB gets page %1 → frame %2</translation>
    </message>
    <message>
        <source>Обращение к памяти (%1 нс)</source>
        <translation>Memory access (%1 ns)</translation>
    </message>
    <message>
        <source>Физический адрес: кадр %1 · 2^%2 + %3 = %4%5</source>
        <translation>Physical address: frame %1 · 2^%2 + %3 = %4%5</translation>
    </message>
    <message>
        <source>; запись ставит M = 1</source>
        <translation>; the write sets M = 1</translation>
    </message>
    <message>
        <source>Время этого обращения: %1 нс</source>
        <translation>Time of this reference: %1 ns</translation>
    </message>
    <message>
        <source>Набор</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Путь</source>
        <translation>Way</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Кадр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Отметка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>TLB нет</source>
        <translation>No TLB</translation>
    </message>
    <message>
        <source>◀ попадание</source>
        <translation>◀ hit</translation>
    </message>
    <message>
        <source>◀ занесена</source>
        <translation>◀ added</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Каталог</source>
        <translation>Directory</translation>
    </message>
    <message>
        <source>Индекс</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>◀ текущая</source>
        <translation>◀ current</translation>
    </message>
    <message>
        <source>Обращений: %1 (недопустимых %2)</source>
        <translation>References: %1 (%2 invalid)</translation>
    </message>
    <message>
        <source>; TLB: попаданий %1, промахов %2</source>
        <translation>; TLB: %1 hits, %2 misses</translation>
    </message>
    <message>
        <source>; сбоев: %1; записей на диск: %2; суммарное время: %3 нс</source>
        <translation>; faults: %1; write-backs: %2; total time: %3 ns</translation>
    </message>
    <message>
        <source> (среднее по %1 допустимым обращениям)</source>
        <translation> (the mean over %1 valid references)</translation>
    </message>
    <message>
        <source>EAT: пока нет допустимых обращений</source>
        <translation>EAT: no valid references yet</translation>
    </message>
    <message>
        <source>Все обращения задания выполнены.</source>
        <translation>All the references of the task are done.</translation>
    </message>
    <message>
        <source>Обращение №%1: %2 по адресу %3 (двоичный %4). Каковы номер страницы, смещение, TLB, сбой, вытесняемая страница и физический адрес?</source>
        <translation>Reference no. %1: %2 at the address %3 (binary %4). What are the page number, the offset, TLB, fault, the victim page and the physical address?</translation>
    </message>
    <message>
        <source>в памяти</source>
        <translation>in memory</translation>
    </message>
    <message>
        <source>сбой, вытеснена %1%2</source>
        <translation>fault, %1 replaced%2</translation>
    </message>
    <message>
        <source> (запись)</source>
        <translation> (written back)</translation>
    </message>
    <message>
        <source>, TLB попадание</source>
        <translation>, TLB hit</translation>
    </message>
    <message>
        <source>, TLB промах</source>
        <translation>, TLB miss</translation>
    </message>
    <message>
        <source>№%1: %2 %3 → страница %4%5, %6%7</source>
        <translation>No. %1: %2 %3 → page %4%5, %6%7</translation>
    </message>
</context>
<context>
    <name>WindowNotes</name>
    <message>
        <source>стр. загружена</source>
        <translation>page loaded</translation>
    </message>
    <message>
        <source>стр. выгружена</source>
        <translation>page evicted</translation>
    </message>
    <message>
        <source>кадр уйдёт следующим</source>
        <translation>frame evicted next</translation>
    </message>
    <message>
        <source>Зелёная строка таблицы страниц — страница, которую загрузила последняя команда, красная — страница, которую она выгрузила; «◄» на янтарном поле рядом со списком стратегии — кадр, который стратегия отдаст следующим. В журнале прерывание — строка на розовом поле, слово «прерывание» жирным.</source>
        <translation>A green row of the page table is the page the last step loaded, a red one the page it evicted; “◄” on the amber field beside the strategy&apos;s list marks the frame the strategy gives up next. In the log a fault is a row on a pink field, with the word “fault” in bold.</translation>
    </message>
    <message>
        <source>Обозначения цветов</source>
        <translation>Colour key</translation>
    </message>
    <message>
        <source>«Один шаг назад» стирает шаг из истории; ◄ и ► его сохраняют.</source>
        <translation>“One Step Back” erases the step from the history; ◄ and ► keep it.</translation>
    </message>
    <message>
        <source>«Один шаг назад» отменяет последнюю команду: её шаг уходит и из истории. ◄ и ► только показывают шаги истории: все шаги остаются, и ► возвращает к последнему.</source>
        <translation>“One Step Back” undoes the last step: its step leaves the history too. ◄ and ► only show the steps of the history: every step stays, and ► returns to the last one.</translation>
    </message>
    <message>
        <source>Отмена и история</source>
        <translation>Undo and history</translation>
    </message>
    <message>
        <source>RND выбирает кадр для выгрузки случайно: порядка кадров, который нужно хранить, у него нет, поэтому нет и своей вкладки. Какой кадр выбран, видно в таблице страниц (красная строка) и в объяснении шага.</source>
        <translation>RND chooses the frame to evict at random: it keeps no order of the frames, so it has no tab of its own. The frame chosen is seen in the page table (the red row) and in the step&apos;s explanation.</translation>
    </message>
    <message>
        <source>О стратегии RND</source>
        <translation>About the RND strategy</translation>
    </message>
    <message>
        <source>Строка листинга</source>
        <translation>Listing row</translation>
    </message>
    <message>
        <source>Выделенная строка листинга и строки, которые сейчас видны; журнал и проверка знаний называют строки этими номерами. Двойной щелчок по строке журнала прокручивает листинг к ней.</source>
        <translation>The selected row of the listing and the rows now in view; the log and the Self-Check name the rows by these numbers. A double click on a row of the log scrolls the listing to it.</translation>
    </message>
    <message>
        <source>Счётчик в таблице LFU принадлежит кадру, а не странице: подкачанная страница наследует счётчик своего кадра и продолжает его (в учебниках счётчик новой страницы начинается с 1). Вытесняется кадр с наименьшим счётчиком — последняя строка.</source>
        <translation>The counter in the LFU table belongs to the frame, not to the page: a page brought in inherits its frame&apos;s counter and carries it on (in textbooks a new page&apos;s counter starts at 1). The frame with the smallest counter is evicted: the last row.</translation>
    </message>
    <message>
        <source>Строка %1 из %2 · видны %3–%4</source>
        <translation>Row %1 of %2 · %3–%4 in view</translation>
    </message>
    <message>
        <source>Строк %1 · видны %2–%3</source>
        <translation>%1 rows · %2–%3 in view</translation>
    </message>
</context>
<context>
    <name>WindowPicture</name>
    <message>
        <source>ошибка записи изображения</source>
        <translation>the picture could not be encoded</translation>
    </message>
</context>
<context>
    <name>WindowStart</name>
    <message>
        <source>vmsim: окно не открывается: модуль %1 не найден или не загружается.%2</source>
        <translation>vmsim: the window cannot open: its module %1 is missing or cannot be loaded.%2</translation>
    </message>
    <message>
        <source>vmsim task listing: PDF не строится: модуль %1 не найден или не загружается.%2</source>
        <translation>vmsim task listing: the PDF cannot be made: the module %1 is missing or cannot be loaded.%2</translation>
    </message>
</context>
</TS>
