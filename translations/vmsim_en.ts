<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Autoplay</name>
    <message>
        <source>Скорость:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скорость автовыполнения: команд в секунду (%1 … %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 шаг/с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Остановить автовыполнение (F6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнять команду за командой с выбранной скоростью (F6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>До прерывания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>До
прерывания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Остановить выполнение до прерывания (F7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнять команды до следующего страничного прерывания включительно (F7)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClockStrategy</name>
    <message>
        <source>Кадр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Бит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадр; ► — стрелка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Виртуальная страница в кадре</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Бит обращения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOCK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вторая попытка (часы): при прерывании стрелка идёт по кадрам и сбрасывает бит обращения, пока не найдёт кадр с нулевым битом; его страница выгружается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадры по кругу: страница и бит обращения; ► — стрелка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадров для стратегии CLOCK нет: выполните загрузку.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стрелка: кадр %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стрелка: —</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--frames %1: ожидается число кадров, диапазон (1-8) или их список через запятую (3,4 или 1-3,6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--frames %1: в диапазоне %2 начало больше конца</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--strategies %1: пустое имя стратегии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестная стратегия %1; допустимы: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл обращений %1 не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — каталог, а не файл обращений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл обращений %1 не удаётся прочитать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: обращение №%2 %3 — не номер страницы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: обращение №%2 к странице %3, а страниц %4 (--pages): номера от 0 до %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: обращение №%2 к странице %3, а номера страниц — от 0 до %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: нет ни одного обращения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестный параметр %1 (см. %2 --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у параметра %1 нет значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у параметра -h, --help не бывает значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>параметр %1 задан больше одного раза</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>лишний аргумент %1 (см. vmsim analyze --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>обращения задаются либо --refs, либо --refs-file, но не обоими</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не заданы обращения: нужен --refs или --refs-file (см. vmsim analyze --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задано число кадров: нужен --frames (см. vmsim analyze --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестный формат %1; допустимы: table, csv, json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестное начало %1; допустимы: %2, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--seed %1: зерно должно быть целым числом от 0 до %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pages %1: число страниц должно быть целым от 2 до %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: все обращения — к странице 0; задайте --pages не меньше 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--frames %1: число кадров %2 вне диапазона от 1 до %3 (на одно меньше числа страниц, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сбоев</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля сбоев, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>внутренняя ошибка: расчёт вернул не все результаты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: ожидается целое число без знака</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — каталог, а не %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 не записан: нет каталога %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 не удаётся записать: нет прав на запись в каталог или нет места на диске</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл задания %1 не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — каталог, а не файл задания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл задания %1 слишком велик: %2 байт, а допустимо не больше %3 МБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл задания %1 не удаётся прочитать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>лишний аргумент %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задан %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задан файл задания: нужен -o ФАЙЛ %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: число слишком велико</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл задания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>лишний аргумент %1: файл задания один %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задан файл задания %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задан файл трассы: нужен --trace ФАЙЛ.csv или --trace - для вывода на экран %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--steps %1: число команд должно быть целым от 0 до %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>внутренняя ошибка: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл трассы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>лишний аргумент %1 после %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задана команда: new или run %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестная команда %1; допустимы: new, run, --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vmsim — симулятор страничной виртуальной памяти.

Использование:
  vmsim                 открыть окно симулятора
  vmsim analyze …       посчитать страничные прерывания стратегий замещения
                        на строке обращений, без окна (vmsim analyze --help)
  vmsim task new …      задание из зерна: параметры и листинг в файл .vmtask
  vmsim task run …      трасса прогона задания в CSV — ключ ответов
                        (vmsim task --help)
  vmsim -h, --help      эта справка
  vmsim -v, --version   версия программы
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использование:
  vmsim analyze --refs &quot;7 0 1 2 0 3&quot; | --refs-file ФАЙЛ
                --frames 3 | --frames 1-8 | --frames 3,4
                [--start warm|cold] [--strategies lru,fifo,opt,...]
                [--pages V] [--seed S] [--format table|csv|json]

Воспроизводит строку обращений к страницам под стратегиями замещения тем же
расчётом, что и сравнение стратегий в окне, и считает страничные прерывания
(сбои) при каждом заданном числе кадров. Окно не открывается, дисплей
не нужен.

Параметры:
  --refs СТРОКА        номера страниц через пробелы, запятые или переводы строк
  --refs-file ФАЙЛ     то же из файла (строк в нём может быть несколько);
                       нужен ровно один из --refs и --refs-file
  --frames КАДРЫ       число кадров (3), диапазон (1-8), список (3,4) или
                       их сочетание (1-3,6); каждое от 1 до V-1
  --start warm|cold    warm (по умолчанию): память, как её оставляет загрузка,
                       страницы 0..кадры-1 уже в кадрах; cold: кадры пусты,
                       первые страницы занимают их со сбоями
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
                       strategies, frames) и теми же строками в results
  -h, --help           эта справка

Строки результатов идут по стратегиям в заданном порядке, а внутри каждой
стратегии по числу кадров по возрастанию.

Код выхода: 0, когда всё посчитано; 2 при неверных аргументах: тогда одна
строка с причиной в stderr и ничего в stdout.
</source>
        <translation type="unfinished"></translation>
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
  -o, --output ФАЙЛ    файл задания; он записывается целиком или не меняется

task run выполняет задание, как окно: «Загрузка», затем «Выполнение» с первой
строки листинга по ходу программы, N раз или до конца файла, и записывает
трассу: по строке на каждое обращение к странице, первой — обращение
загрузки к странице 0. CSV в UTF-8 с BOM, столбцы
  %8
  --strategy СТРАТЕГИЯ стратегия замещения (по умолчанию — стратегия задания)
  --steps N            команд «Выполнение» не больше N, от 0 до %9
                       (по умолчанию столько, сколько строк в листинге)
  --seed S             зерно генератора случайных кадров для rnd
                       (по умолчанию %11)
  --trace ФАЙЛ         файл трассы; «-» — вывести трассу в stdout

  -h, --help           эта справка

Код выхода: 0, когда всё сделано; 2 при неверном аргументе или файле: тогда
одна строка с причиной в stderr, и ни один файл не записывается.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задана команда (см. vmsim --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неизвестная команда %1; допустимы: analyze, task, --help, --version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FaultChart</name>
    <message>
        <source>Обращения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страничные прерывания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет данных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить график в файл «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>формат задаётся расширением имени: .png или .svg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>папка «%1» не существует</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» не является папкой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>под этим именем уже есть папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>у графика нет размера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не удалось построить изображение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет права создавать файлы в папке «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Папка:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тип файла:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FramePageColumn</name>
    <message>
        <source>Виртуальная страница в каждом кадре; %1 — кадр, который стратегия выгрузит следующим.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FramePages</name>
    <message>
        <source>Вирт. стр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стр. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Страница справки не найдена: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KnowledgeCheck</name>
    <message>
        <source>верно %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>верно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неверно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>без ответа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>прерывание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>попадание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Обращение к данным: стр. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращение к данным: стр. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Следующая &amp;команда: стр. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Следующая команда: стр. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка знаний</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перед каждой командой «Выполнение» ответить, что она сделает с памятью</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Попадание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прерывание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выгружается:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страница, которая при прерывании уходит на диск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ответьте и дайте команду «Выполнение» (F5): ответы проверятся после неё.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Последняя команда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка знаний: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Счёт: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команду «Выполнение» сейчас дать нельзя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузите программу: перед каждой командой «Выполнение» здесь появятся вопросы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите строку листинга: её выполнит следующая команда.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка %1: следующая команда встретит конец файла — обращений к страницам не будет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка %1. Что сделает команда «Выполнение» с каждой страницей?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>— не выбрано —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стр. %1 (кадр %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стр. %1 (после обращения к данным)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эта команда выполнена без проверки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец файла: обращений к страницам не было, вопросов тоже.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Попадание или прерывание: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — ваш ответ «%1», а было %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;Выгружаемая страница: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — ваш ответ стр. %1, а выгружена стр. %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — стр. %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoopDetector</name>
    <message>
        <source>… (всего %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переход на себя в строке %1: выполнение зациклилось — выберите другую строку.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнение зациклилось: строки %1 повторяются без страничных прерываний — выберите другую строку.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>История прогона не совпала с таблицами: перейти к этому шагу нельзя.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг назад по истории</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг вперёд по истории</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг назад по истории (Alt+Left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг прогона после последней Загрузки, который показывает окно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг вперёд по истории (Alt+Right)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>История прогона после последней Загрузки: передвиньте, чтобы вернуться к шагу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шагов нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шаг %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunLog</name>
    <message>
        <source>Загрузка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>прерывание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>попадание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Результат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выгр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прерываний</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номер команды после Загрузки; 0 — сама Загрузка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка листинга, которую выполнила команда</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команда этой строки листинга</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Виртуальная страница, к которой было обращение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Попадание: страница была в памяти; прерывание: её пришлось загрузить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадр, в котором страница теперь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страница, выгруженная на диск при прерывании</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стратегия отгрузки, выбранная при команде</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страничных прерываний после Загрузки, включая это обращение</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunLogPanel</name>
    <message>
        <source>Журнал</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все обращения к страницам после последней Загрузки</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Сохранить отчёт (PDF)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отчёт о прогоне.pdf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimulatorFeatures</name>
    <message>
        <source>Прогон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правила стратегий и обозначения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartHint</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;С чего начать&lt;/b&gt;&lt;/p&gt;&lt;p&gt;1. «Инициализация → Параметры Симулятора…» (Ctrl+N): задайте пять чисел.&lt;/p&gt;&lt;p&gt;2. «Загрузка» (Ctrl+L): страницы 0, 1, 2, … займут кадры 0, 1, 2, …&lt;/p&gt;&lt;p&gt;3. «Выполнение» (меню, кнопка или F5): одна команда за щелчок.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsBox</name>
    <message>
        <source>Статистика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнить стратегии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузите программу командой «Загрузка» (Ctrl+L).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задайте параметры: «Инициализация → Параметры Симулятора…» (Ctrl+N).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнено команд: —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращений к страницам: —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страничных прерываний: —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнено команд: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращений к страницам: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страничных прерываний: %1 (%2 %)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StepExplanation</name>
    <message>
        <source>шаг %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не обращались</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стр. %1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LRU: её последнее обращение давнее всех — шаг %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LRU: к ней не обращались после Загрузки (из таких первым уходит кадр с меньшим номером)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LRU: к ней не обращались после Загрузки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>с Загрузки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LFU: наименьший счётчик — %1, у кадра %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кадр %1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>с Загрузки, номер меньше</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LFU: наименьший счётчик — %1, у кадров %2; первым до него дошёл кадр %3 (%4; %5) — последняя строка таблицы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Счётчик принадлежит кадру: стр. %1 наследует %2, с этим обращением — %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIFO: из страниц в памяти она загружена первой — на шаге %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIFO: из страниц в памяти она загружена первой — при Загрузке.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RND: кадр выбран случайно среди кадров 0–%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RND: кадр %1 — единственный.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOCK: стрелка стояла на кадре %1, и его бит обращения был сброшен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (всего %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOCK: стрелка сбросила бит обращения кадра %1 и остановилась на кадре %2 — его бит был сброшен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOCK: стрелка сбросила биты обращения кадров %1, обошла круг и остановилась на кадре %2 — его бит она уже сбросила.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOCK: стрелка сбросила биты обращения кадров %1 и остановилась на кадре %2 — его бит был сброшен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>стр. %1 в памяти (кадр %2) — попадание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>при обращении к данным</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>при выборке следующей команды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стр. %1 — страничное прерывание %2: загружена в кадр %3, выгружена стр. %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращений к памяти не было.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка: страницы 0–%1 в кадрах 0–%1; стр. 0 в памяти — попадание.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец файла: следующей команды нет, обращений к памяти не было.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCompareDialog</name>
    <message>
        <source>Сравнение стратегий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начальная память:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>как после загрузки (как в прогоне)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пустые кадры (как в учебниках)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страницы 0 … n−1 уже в кадрах 0 … n−1, списки такие, какими их строит загрузка; первое обращение — обращение загрузки к стр. 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадры пусты; первые n разных страниц занимают их по порядку без вытеснения, и каждое такое обращение — страничное прерывание.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>С какой памяти начинают стратегии; прогон всегда начинается как после загрузки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стратегия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прерывания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Доля прерываний</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прерывания самого прогона, со всеми сменами стратегии и строк.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По ходу прогона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Расчёт: %p %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рассчитать заново</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страничные прерывания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кадров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прерывания и число кадров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ваш запуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все стратегии начинают с той же памяти, что и загрузка (страницы 0–%1 в кадрах с теми же номерами).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стратегии начинают с пустых кадров; прогон — с памяти после загрузки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обращений к страницам с последней загрузки: %1; кадров: %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет обращений для расчёта.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Считаются прерывания при 1–%1 кадрах…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Расчёт прерван.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ваш запуск: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кадр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кадра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кадров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аномалии Белади нет: ни у FIFO, ни у CLOCK прерываний не становится больше с ростом числа кадров.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аномалия Белади</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
… и ещё %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSimParamDialog</name>
    <message>
        <source>Сколько виртуальных страниц занимает программа: от 1 до %1; страницы, умноженные на размер страницы в КБ, — не больше %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сколько команд перехода будет в листинге: от 1 до %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сколько команд обращения к данным будет в листинге: от 1 до %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сколько физических страниц (кадров) выделяет программе ОС: от 1 до %1, меньше, чем виртуальных страниц.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер страницы и кадра в килобайтах: от 1 до %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskFiles</name>
    <message>
        <source>Открыть задание…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить задание…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить ход (CSV)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть задание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задания (*.vmtask)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить задание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>задание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить ход прогона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось открыть задание «%1»: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл задания слишком велик: %1 байт, а допустимо не больше 16 МБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет права читать файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка чтения: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание не сохранено: программы нет. Задайте параметры симулятора.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание не сохранено: не выбрана стратегия отгрузки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Задание не сохранено: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ход прогона не сохранён: прогона нет. Выполните загрузку.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
